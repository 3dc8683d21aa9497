// The main job registers the build's servers only when they changed since its last run or the
// registry lacks their classes: a run over the same servers and a whole registry leaves the
// registry as it is, and a server whose file changed, or a class taken away or lost to damage, is
// registered again.

#include "ToolRun.h"

#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace tool_test;

namespace {

class MainJobRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_build = m_root.path() / "build";
        m_temporary = m_root.path() / "tmp";
        std::filesystem::create_directories(m_build);
        std::filesystem::create_directories(m_temporary);
        std::filesystem::create_directory_symlink(duve::testing::binDir(), m_build / "bin");
        // A server of the build's own files, and one copied here, whose file the test can change.
        std::filesystem::copy_file(duve::testing::binDir() / "libLegacySolver.so", m_copied);
        std::ofstream list(m_build / "component-servers.txt");
        for (const char* name : {"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "EventSolver"})
            list << (duve::testing::binDir() / ("lib" + std::string(name) + ".so")).string() << '\n';
        list << m_copied.string() << '\n';
        writeBytes(m_root.path() / "demo.sor",
            readBytes(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor")));
    }

    ToolOutcome runMainJob()
    {
        return runIn(m_root.path(), m_temporary, "/bin/bash",
            { duve::testing::inSource("cmake/main-job.sh").string(), m_build.string(), "--analyse",
                (m_root.path() / "demo.sor").string() });
    }

    // The registry's classes and their libraries, as regsvr lists them.
    ToolOutcome regsvr(const std::vector<std::string>& arguments)
    {
        const char* own = std::getenv("DUVE_REGISTRY_DIR");
        const std::string kept = own ? own : "";
        ::setenv("DUVE_REGISTRY_DIR", (m_build / "registry").c_str(), 1);
        auto outcome = runIn(m_root.path(), m_temporary, "regsvr", arguments);
        if (own)
            ::setenv("DUVE_REGISTRY_DIR", kept.c_str(), 1);
        else
            ::unsetenv("DUVE_REGISTRY_DIR");
        return outcome;
    }

    bool copiedServerRegistered() { return regsvr({ "--list" }).output.find(m_copied.string()) != std::string::npos; }
    std::filesystem::path hiveFile() const { return m_build / "registry" / "HKLM.reg"; }

    duve::testing::ScratchFolder m_root { "main-job-registration" };
    std::filesystem::path m_build;
    std::filesystem::path m_temporary;
    std::filesystem::path m_copied = m_root.path() / "libLegacySolver.so";
};

TEST_F(MainJobRegistration, RegistersAgainOnlyWhenAServerChangedOrTheRegistryLacksItsClasses)
{
    const auto first = runMainJob();
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(first.output.find("\"events\""), std::string::npos) << first.output;
    ASSERT_TRUE(copiedServerRegistered());

    const auto hive = readBytes(hiveFile());
    const auto written = std::filesystem::last_write_time(hiveFile());
    const auto same = runMainJob();
    EXPECT_EQ(same.exitCode, 0) << same.errors;
    EXPECT_EQ(same.output, first.output);
    EXPECT_EQ(readBytes(hiveFile()), hive) << "the same servers are not registered again";
    EXPECT_EQ(std::filesystem::last_write_time(hiveFile()), written) << "the same servers are not registered again";

    ASSERT_EQ(regsvr({"-u", m_copied.string()}).exitCode, 0);
    ASSERT_FALSE(copiedServerRegistered());
    const auto taken = runMainJob();
    EXPECT_EQ(taken.exitCode, 0) << taken.errors;
    EXPECT_TRUE(copiedServerRegistered()) << "a class taken away is registered again";

    std::filesystem::last_write_time(m_copied, std::filesystem::last_write_time(m_copied) + std::chrono::seconds(1));
    const auto before = std::filesystem::last_write_time(hiveFile());
    const auto changed = runMainJob();
    EXPECT_EQ(changed.exitCode, 0) << changed.errors;
    EXPECT_TRUE(copiedServerRegistered());
    EXPECT_NE(std::filesystem::last_write_time(hiveFile()), before) << "a changed server is registered again";
}

// One damaged byte in a server's class: the value the start of Duve writes keeps every other key,
// and the next run, whose stamp says nothing changed, registers the class again and analyses.
TEST_F(MainJobRegistration, AClassLostToADamagedLineIsRegisteredAgain)
{
    ASSERT_EQ(runMainJob().exitCode, 0);
    const auto listed = regsvr({"--list"}).output;
    std::string hive = readBytes(hiveFile());
    const std::string library = "@=\"" + (duve::testing::binDir() / "libTraceTranscoder.so").string() + "\"";
    const auto at = hive.find(library);
    ASSERT_NE(at, std::string::npos) << "the converter's class names its library";
    hive[at + library.size() - 4] = '\xFF';
    writeBytes(hiveFile(), hive);
    const auto line = 1 + std::count(hive.begin(), hive.begin() + static_cast<std::ptrdiff_t>(at), '\n');

    const auto added = runIn(m_root.path(), m_temporary, "/usr/bin/env",
        {"DUVE_REGISTRY_DIR=" + (m_build / "registry").string(), (duve::testing::binDir() / "reg").string(), "add",
            "HKLM\\Software\\Rera\\shell\\1.0", "/v", "DataPath", "/d", "/data/"});
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    EXPECT_NE(added.errors.find("HKLM.reg line " + std::to_string(line) + ": "), std::string::npos) << added.errors;
    const auto after = regsvr({"--list"}).output;
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(listed.begin(), listed.end(), '\n') - 1)
        << "the damaged line's class alone is lost:\n"
        << after;

    const auto again = runMainJob();
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(again.output.find("\"events\""), std::string::npos) << again.errors;
    EXPECT_EQ(regsvr({"--list"}).output, listed) << "every class is registered again";
}

TEST_F(MainJobRegistration, ARegistryWithoutItsHiveIsFilledAgain)
{
    ASSERT_EQ(runMainJob().exitCode, 0);
    std::filesystem::remove(m_build / "registry" / "HKLM.reg");
    const auto again = runMainJob();
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_TRUE(copiedServerRegistered());
}

} // namespace
