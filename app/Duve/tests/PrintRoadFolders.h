#pragma once
// The folders a printing road test runs Duve in: the program's servers registered, a scratch
// folder holding its configuration and data folders, and the folder the PDF printer writes into.

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <filesystem>
#include <string>

namespace print_road {

struct Folders {
    std::filesystem::path m_folder;
    std::filesystem::path m_reports;
    // Duve's own configuration folder, where the print options and the setups are read.
    std::filesystem::path m_configuration;
};

inline Folders PrepareFolders(const std::string& name)
{
    duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    Folders folders;
    folders.m_folder = duve::testing::makeScratchFolder(name);
    folders.m_reports = folders.m_folder / "reports";
    std::filesystem::create_directories(folders.m_reports);
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folders.m_folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folders.m_folder / "data").string() + "/");
    registry::writeString(HKEY_CURRENT_USER, "Software\\DUVE\\Printing", "PdfFolder", folders.m_reports.string());
    folders.m_configuration = folders.m_folder / "config" / "DUVE";
    std::filesystem::create_directories(folders.m_configuration);
    return folders;
}

} // namespace print_road
