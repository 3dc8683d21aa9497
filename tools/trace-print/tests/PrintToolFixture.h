#pragma once
// A test that runs the print tools: the instrument servers registered, and a runtime folder of
// its own, where the instrument is published on a socket (a short path: socket names are short).

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/testing/BuiltServers.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

class PrintToolTest : public transcoder_test::ConverterTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"InstrumentOrca", "ModuleOrca", "ModuleBusServer"});
    }

    void SetUp() override
    {
        ConverterTest::SetUp();
        m_runtime = std::filesystem::temp_directory_path() / ("tp-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_runtime);
        ::chmod(m_runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    }

    void TearDown() override
    {
        std::filesystem::remove_all(m_runtime);
        ConverterTest::TearDown();
    }

    std::filesystem::path m_runtime;
};
