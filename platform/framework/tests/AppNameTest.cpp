// The application's name, which message boxes without a caption of their own show: the one the
// program gives, else its title string, else its file's name.

#include "platform/framework/CWinApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends at once: only the start's naming is looked at.
class StartOnly : public CWinApp {
public:
    using CWinApp::CWinApp;
    BOOL InitInstance() override { return FALSE; }
};

TEST(AppName, IsTheGivenOneElseTheProgramsFileName)
{
    const struct {
        const char* given;
        const char* program;
        const char* name;
    } cases[] = {
        {"Kept", "/opt/tester/bin/Other", "Kept"},
        {nullptr, "/opt/tester/bin/Tester", "Tester"},
        {"", "relative/Reader.bin", "Reader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        StartOnly app(c.given);
        std::string program = c.program;
        char* argv[] = {program.data(), nullptr};
        AfxWinMain(1, argv);
        EXPECT_STREQ(AfxGetAppName(), c.name);
    }
}

} // namespace
