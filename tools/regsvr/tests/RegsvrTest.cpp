/*
 * Runs the built regsvr as a child process against a temporary registry folder and judges it by
 * its exit code and its text. Each test goes through run(), which points the tool at the fixture's
 * folder; the tests also read and write that same registry directly, so they can check what the
 * tool stored and plant entries for it to find. Within a test the order matters, since every run
 * sees the registry as the earlier ones left it.
 */
#include "platform/com/MessageTable.h"
#include "platform/com/Types.h"
#include "platform/registry/tests/TemporaryRegistry.h"
#include "platform/testing/CommandRun.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>

namespace {

using Outcome = duve::testing::CommandRun;

class Regsvr : public TemporaryRegistry {
protected:
    Outcome run(const std::string& arguments)
    {
        // The arguments go to the shell as they stand, so a caller quotes its own paths. Standard
        // error is folded into the output because the tool writes its load and usage errors there.
        std::string command = "DUVE_REGISTRY_DIR='" + m_folder.string() + "' '" REGSVR_PATH "' " + arguments + " 2>&1";
        return duve::testing::runCommand(command);
    }
};

TEST_F(Regsvr, RegistersListsAndUnregistersAServer)
{
    Outcome registered = run("'" TEST_SERVER_PATH "'");
    EXPECT_EQ(registered.exitCode, 0) << registered.output;
    // Read by the test itself, so this checks the stored key and not just the tool's report.
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, "Duve.TestServer.Counter.1"));

    Outcome listed = run("--list");
    EXPECT_EQ(listed.exitCode, 0);
    // The closing slash requires the library column to start with an absolute path.
    EXPECT_NE(listed.output.find("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C11}  Duve.TestServer.Counter.1  /"),
        std::string::npos)
        << listed.output;
    // The server brings two classes, though only the counter is checked by name.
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
    // The cases share one registry. In the last one the first library fails with 1 and the second
    // is still registered: the tool goes on after a failure but keeps the first failure's code.
    const FailureCase cases[] = {
        {"--help", 0, "usage: regsvr"},
        {"-h", 0, "usage: regsvr"},
        {"", 2, "usage: regsvr"},
        {"-u", 2, "usage: regsvr"},
        {"--bogus", 2, "usage: regsvr"},
        {"/nonexistent/libnothing.so", 1, "cannot load /nonexistent/libnothing.so"},
        {"'" NOT_A_SERVER_PATH "'", 3, "is not a component server"},
        {"/nonexistent/libnothing.so '" TEST_SERVER_PATH "'", 1, "registered /"},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n" << result.output;
    }
}

// Rebuilds the line the tool prints for a failed class, for example "{...}  -  0x80040111  text".
// The line break right after the system text makes the match fail if the tool adds an error
// description in parentheses.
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
    // Compared whole, so a note or a failure line would also break it.
    EXPECT_EQ(clean.output, "0 of 2 registered classes cannot be created\n");

    // A class its library does not serve, and one whose library is gone.
    constexpr const char* kUnserved = "{5B0E5F3A-1C2D-4E6F-8A9B-0C1D2E3F4A5B}";
    constexpr const char* kGone = "{6C1F6A4B-2D3E-4F70-9BAC-1D2E3F4A5B6C}";
    // No ProgID is written for this class, so the tool shows "-" in its place.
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
    // Two classes from the server and two planted here make four.
    EXPECT_NE(failing.output.find("2 of 4 registered classes cannot be created\n"), std::string::npos) << failing.output;
}

// Every component server this build made, registered as an installation does: every class is
// created, or noted as one its type library declares not creatable or one that needs its device.
TEST_F(Regsvr, VerifyPassesOnTheBuiltServers)
{
    std::string servers;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(REGSVR_PATH).parent_path())) {
        if (entry.path().extension() != ".so" || entry.path().filename().string().starts_with("libduve_test"))
            continue;
        // A library that does not load or lacks the entry point is left out, since the tool would
        // answer it with 1 or 3 and the registration below would fail.
        void* library = ::dlopen(entry.path().c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (library && ::dlsym(library, "DllRegisterServer"))
            servers += " '" + entry.path().string() + "'";
    }
    if (servers.empty())
        GTEST_SKIP() << "no component server is built";
    Outcome registered = run(servers);
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    const std::string listed = run("--list").output;
    // Each class takes one line and the summary one more: 40 classes give 41 line breaks.
    const auto classes = std::count(listed.begin(), listed.end(), '\n') - 1;

    Outcome verified = run("--verify");
    EXPECT_EQ(verified.exitCode, 0) << verified.output;
    // The leading line break keeps "10 of 40" from passing as "0 of 40". It also needs a line
    // before the summary, which the notes checked below provide.
    EXPECT_NE(verified.output.find("\n0 of " + std::to_string(classes) + " registered classes cannot be created"),
        std::string::npos)
        << verified.output;
    EXPECT_NE(verified.output.find("note: {C9D78FC7-5C5B-422F-B865-5F985AA09014}  XLinguist.Languages.1  not creatable"),
        std::string::npos)
        << verified.output;
    EXPECT_NE(verified.output.find("note: {4E47EE5E-2541-43BB-8EF5-A0106EFA2E60}  Rera.ModuleOrcaD.ModuleOrcaDRapi.1  "
                                   "needs its device connected"),
        std::string::npos)
        << verified.output;
}

} // namespace
