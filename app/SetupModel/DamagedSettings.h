#pragma once
// Settings files a load found but could not take (unreadable, damaged, too large, or of a version
// whose values the record drops): each is moved aside under a name of its own before the defaults
// that replace its values are saved over it, and listed for the program to tell the user which
// settings were reset. A file that is not there is none of these: a first start takes the
// defaults without a word.

#include "platform/framework/CString.h"

#include <filesystem>
#include <string>
#include <vector>

struct DamagedSettingsFile {
    std::string m_file;   // on the file system
    std::string m_keptAs; // the name it was moved to; empty when it could not be moved
    std::string m_problem;
    std::string m_loss; // what the user lost with it, in a clause; empty for nothing
};

inline constexpr const char* kSettingsReset = "its settings are back to their defaults";

// Moves what stands at `path` (a path of the setup folders, as the records take them) aside and
// lists it; nothing when nothing is there.
void SetDamagedSettingsAside(const CString& path, const std::string& problem, const std::string& loss = kSettingsReset);
// The same for a path of the file system.
void SetDamagedFileAside(const std::filesystem::path& file, const std::string& problem, const std::string& loss);

// The problem of a file whose version the record does not read.
std::string OtherVersionText(unsigned version);

// What was listed since the last call, oldest first.
std::vector<DamagedSettingsFile> TakeDamagedSettings();

// The sentences a program shows for them; empty for none.
std::string DamagedSettingsText(const std::vector<DamagedSettingsFile>& files);
