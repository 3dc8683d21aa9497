#pragma once
// A setup file's content as JSON: each record's fields under their names, nested parts and list
// entries in place.

#include "tools/setup-dump/SetupFileKind.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class COTDRSerialize;
class SettingsFile;

using SetupJson = nlohmann::ordered_json;

// A file that the model refuses: what, where and why.
class SetupDumpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SetupJson RecordJson(COTDRSerialize& record);
SetupJson SettingsJson(SettingsFile& settings);
// Reads the file as the kind says. A file the model refuses, or whose values it would not take
// (a version it does not read), throws SetupDumpError; `notes` gets what the model passes over
// (bytes after the record).
SetupJson DumpSetupFile(const std::filesystem::path& path, SetupFileKind kind, std::vector<std::string>& notes);
