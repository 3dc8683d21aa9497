#include "platform/registry/tests/TemporaryRegistry.h"

#include <cstdio>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

class Regsvr : public TemporaryRegistry {
protected:
    Outcome run(const std::string& arguments)
    {
        std::string command = "DUVE_REGISTRY_DIR='" + m_folder.string() + "' '" REGSVR_PATH "' " + arguments + " 2>&1";
        Outcome result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            result.output += buffer;
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
};

TEST_F(Regsvr, RegistersListsAndUnregistersAServer)
{
    Outcome registered = run("'" TEST_SERVER_PATH "'");
    EXPECT_EQ(registered.exitCode, 0) << registered.output;
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter.1"));

    Outcome listed = run("--list");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.output.find("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C11}  Duve.TestServer.Counter.1  /"),
        std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("2 classes registered in " + m_folder.string()), std::string::npos) << listed.output;

    Outcome unregistered = run("-u '" TEST_SERVER_PATH "'");
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output;
    EXPECT_FALSE(registry::keyExists(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter.1"));
    EXPECT_NE(run("--list").output.find("0 classes registered"), std::string::npos);
}

struct FailureCase {
    std::string arguments;
    int exitCode;
    const char* message;
};

TEST_F(Regsvr, FailuresGiveTheirOwnExitCodeAndMessage)
{
    const FailureCase cases[] = {
        {"", 1, "usage: regsvr"},
        {"-u", 1, "usage: regsvr"},
        {"--bogus", 1, "usage: regsvr"},
        {"/nonexistent/libnothing.so", 2, "cannot load /nonexistent/libnothing.so"},
        {"'" NOT_A_SERVER_PATH "'", 3, "is not a component server"},
        {"/nonexistent/libnothing.so '" TEST_SERVER_PATH "'", 2, "registered /"},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n" << result.output;
    }
}

} // namespace
