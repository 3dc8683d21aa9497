#include "platform/com/MessageTable.h"
#include "platform/com/Types.h"
#include "platform/registry/tests/TemporaryRegistry.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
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

std::string verifyLine(const char* clsid, const char* progId, HRESULT hr)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(hr));
    return std::string(clsid) + "  " + progId + "  " + code + "  " + systemErrorText(hr) + "\n";
}

TEST_F(Regsvr, VerifyListsEachClassThatCannotBeCreatedWithItsReason)
{
    ASSERT_EQ(run("'" TEST_SERVER_PATH "'").exitCode, 0);
    Outcome clean = run("--verify");
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output, "0 of 2 registered classes cannot be created\n");

    // A class its library does not serve, and one whose library is gone.
    constexpr const char* kUnserved = "{5B0E5F3A-1C2D-4E6F-8A9B-0C1D2E3F4A5B}";
    constexpr const char* kGone = "{6C1F6A4B-2D3E-4F70-9BAC-1D2E3F4A5B6C}";
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kUnserved + "\\InprocServer32", "",
                  TEST_SERVER_PATH),
        ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kGone + "\\InprocServer32", "",
                  "/nonexistent/libgone.so"),
        ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kGone + "\\ProgID", "", "Duve.Gone.1"),
        ERROR_SUCCESS);

    Outcome failing = run("--verify");
    EXPECT_EQ(failing.exitCode, 5) << failing.output;
    EXPECT_NE(failing.output.find(verifyLine(kUnserved, "-", CLASS_E_CLASSNOTAVAILABLE)), std::string::npos)
        << failing.output;
    EXPECT_NE(failing.output.find(verifyLine(kGone, "Duve.Gone.1", CO_E_DLLNOTFOUND)), std::string::npos)
        << failing.output;
    EXPECT_NE(failing.output.find("2 of 4 registered classes cannot be created\n"), std::string::npos) << failing.output;
}

// Every component server this build made, registered as an installation does: its classes are
// created, but for those their server does not build yet, which answer that they are not
// available.
TEST_F(Regsvr, VerifyCreatesTheBuiltServersClasses)
{
    std::string servers;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(REGSVR_PATH).parent_path())) {
        if (entry.path().extension() != ".so" || entry.path().filename().string().starts_with("libduve_test"))
            continue;
        void* library = ::dlopen(entry.path().c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (library && ::dlsym(library, "DllRegisterServer"))
            servers += " '" + entry.path().string() + "'";
    }
    if (servers.empty())
        GTEST_SKIP() << "no component server is built";
    Outcome registered = run(servers);
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    const std::string listed = run("--list").output;
    const auto classes = std::count(listed.begin(), listed.end(), '\n') - 1;

    Outcome verified = run("--verify");
    std::istringstream lines(verified.output);
    std::string line;
    long failures = 0;
    while (std::getline(lines, line)) {
        if (line.find(" registered classes cannot be created") != std::string::npos) {
            EXPECT_EQ(line, std::to_string(failures) + " of " + std::to_string(classes)
                    + " registered classes cannot be created");
            continue;
        }
        // Only class lines count: a created control may have its GUI library warn on stderr.
        if (!line.starts_with("{"))
            continue;
        ++failures;
        EXPECT_NE(listed.find(line.substr(0, 38)), std::string::npos) << line;
        // A class not built yet, or the remote module, which exists only with its device connected.
        const bool notBuilt = line.find("  0x80040111  " + systemErrorText(CLASS_E_CLASSNOTAVAILABLE)) != std::string::npos;
        const bool noDevice = line.find("Rera.ModuleOrcaD.ModuleOrcaDRapi.1  0xc004040b  ") != std::string::npos;
        EXPECT_TRUE(notBuilt || noDevice) << line;
    }
    EXPECT_EQ(verified.exitCode, failures ? 5 : 0) << verified.output;
}

} // namespace
