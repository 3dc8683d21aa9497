#pragma once
// Points the registry at a fresh temporary folder for one test and removes it afterwards.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("duve-registry");
        registry::setRootFolder(m_folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // Forgets every cached hive, as a new process would start.
    void restart() { registry::setRootFolder(m_folder); }

    std::filesystem::path hiveFile(const std::string& hive = "HKLM") const { return m_folder / (hive + ".reg"); }

    void writeFile(const std::filesystem::path& path, const std::string& text) const
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path m_folder;
};
