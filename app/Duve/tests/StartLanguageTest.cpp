// The language Duve starts in: the user's "Language" when set, else the system's (the process's
// locale) mapped to an installed language library, US English where the locale names none; the
// report library takes the same language when the main window is made.

#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/SheetPressExports.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace start_language_test {

constexpr const char* kUserKey = "SOFTWARE\\Rera\\Qvt";
// One subkey per installed library, named by its language identifier as eight hex digits.
constexpr const char* kLanguageKeys = "SOFTWARE\\Rera\\PLATFORM\\1.0\\INSTALLED PRODUCTS\\PRODUCTS\\DUVE\\LanguageDll";

// Serves as the message box hook, so that a box raised while the frame is made is answered with OK
// instead of waiting for a user.
int answerOk(HWND, std::u16string_view, std::u16string_view, UINT) { return IDOK; }

class StartLanguage : public testing::Test {
protected:
    void SetUp() override
    {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so all three are cleared: the tests
        // set LANG alone and it must decide. The values are saved in this order, which TearDown
        // relies on to pair them with the names again.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        // Read before the delete below, so that TearDown can put the user's own choice back.
        m_userLanguage = registry::readString(HKEY_CURRENT_USER, kUserKey, "Language");
        registry::deleteValue(HKEY_CURRENT_USER, kUserKey, "Language");
        registry::deleteTree(HKEY_LOCAL_MACHINE, kLanguageKeys);
        // The libraries installed: US English and French (France).
        registry::writeString(HKEY_LOCAL_MACHINE, std::string(kLanguageKeys) + "\\00000409", "DUVE", "DuveEn.so");
        registry::writeString(HKEY_LOCAL_MACHINE, std::string(kLanguageKeys) + "\\0000040C", "DUVE", "DuveFr.so");
    }
    void TearDown() override
    {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (std::size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                ::setenv(names[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
        registry::deleteTree(HKEY_LOCAL_MACHINE, kLanguageKeys);
        if (m_userLanguage)
            registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", *m_userLanguage);
        else
            registry::deleteValue(HKEY_CURRENT_USER, kUserKey, "Language");
        // The report library's language outlives a test, so it is set back to US English here.
        shp_SetLanguage(0x409);
    }

    // An empty optional means the variable was not set, which is restored by unsetting it, not by
    // setting it to an empty text.
    std::vector<std::optional<std::string>> m_saved;
    std::optional<std::string> m_userLanguage;
};

TEST_F(StartLanguage, TheSystemLanguageChoosesTheLibraryWhenTheUserChoseNone)
{
    // Only 00000409 and 0000040C are registered. fr_CA has no entry of its own and falls to
    // 0000040C, while de_DE keeps 00000407 although no library matches.
    const struct {
        const char* locale;
        const char* language;
        const char* why;
    } cases[] = {
        {"fr_FR.UTF-8", "0000040C", "its own library"},
        {"fr_CA.UTF-8", "0000040C", "the library of the same language"},
        {"de_DE.UTF-8", "00000407", "no German library: the program's own texts"},
        {"C", "00000409", "no language named: US English"},
    };
    for (const auto& c : cases) {
        ::setenv("LANG", c.locale, 1);
        EXPECT_EQ(CMainApp::StartLanguage(), c.language) << c.why;
    }
    // LANG is still "C" from the last case, which gave 00000409, so 00000407 can only come from
    // this value.
    registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", "00000407");
    EXPECT_EQ(CMainApp::StartLanguage(), "00000407") << "the user's choice, whatever the system's";
}

TEST_F(StartLanguage, TheMainWindowGivesTheReportLibraryItsLanguage)
{
    duve::testing::registerBuiltServers({"HiveFile"});
    SetMessageBoxHook(answerOk);
    // The report library gives its language as lower-case hex without leading zeros: 0000040C
    // reads "40c".
    const struct {
        const char* locale;
        const char* userLanguage;
        const char* reportLanguage;
    } cases[] = {
        {"fr_CA.UTF-8", nullptr, "40c"},
        {"C", nullptr, "409"},
        {"fr_FR.UTF-8", "00000407", "407"},
    };
    for (const auto& c : cases) {
        ::setenv("LANG", c.locale, 1);
        // The value stays set until TearDown, so the case that writes it comes last; a case
        // without a user language after it would still find 00000407.
        if (c.userLanguage)
            registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", c.userLanguage);
        // 0x416 is none of the expected languages, so a match below shows that making the window
        // changed it.
        shp_SetLanguage(0x416);
        ProgramCommandLine() = "SLOT:1 NOSHELL";
        auto* frame = new CMainWinEnhancedToolBar;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        EXPECT_EQ(shp::CPrintApp::Instance().GetLanguageText(), c.reportLanguage) << c.locale;
        frame->DestroyWindow();
    }
    SetMessageBoxHook(nullptr);
}

} // namespace start_language_test
