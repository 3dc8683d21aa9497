#pragma once
// The save format Duve remembers from one run to the next, set before a run as an earlier save
// in that format would have left it.

#include <filesystem>

// The configuration folder is Duve's own (ConfigPath joined with "DUVE").
void RememberSaveFormat(const std::filesystem::path& configurationFolder, long format);
