/*
 * Moves a settings file out of the way under a free name and keeps a note of it until the program
 * asks for the list. SetDamagedSettingsAside turns a setup path into a native one and passes it on
 * to SetDamagedFileAside, which renames and notes. TakeDamagedSettings hands the notes over and
 * empties the list, and DamagedSettingsText puts them into words.
 */
#include "app/SetupModel/DamagedSettings.h"

#include "app/SetupModel/SetupPath.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

// Guards g_listed only; the renaming is done outside it.
std::mutex g_lock;
std::vector<DamagedSettingsFile> g_listed;

// "<file>.damaged", or "<file>.damaged-2" and on when earlier ones are kept there already.
std::filesystem::path asideName(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path aside = file.string() + ".damaged";
    // symlink_status looks at the link itself, so a dangling link counts as a name in use.
    for (int n = 2; std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found; ++n)
        aside = file.string() + ".damaged-" + std::to_string(n);
    return aside;
}

} // namespace

void SetDamagedSettingsAside(const CString& path, const std::string& problem, const std::string& loss)
{
    // A path that gives no native one is dropped without a note.
    if (const auto native = FileSystemPath(path))
        SetDamagedFileAside(*native, problem, loss);
}

void SetDamagedFileAside(const std::filesystem::path& file, const std::string& problem, const std::string& loss)
{
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found)
        return;
    const auto aside = asideName(file);
    std::filesystem::rename(file, aside, error);
    std::lock_guard guard(g_lock);
    // A failed rename is listed too, with an empty m_keptAs, which DamagedSettingsText reports as
    // not kept aside.
    g_listed.push_back({file.string(), error ? std::string() : aside.filename().string(), problem, loss});
}

std::string OtherVersionText(unsigned version)
{
    return "it is of version " + std::to_string(version) + ", which this program does not read";
}

std::vector<DamagedSettingsFile> TakeDamagedSettings()
{
    std::lock_guard guard(g_lock);
    return std::exchange(g_listed, {});
}

std::string DamagedSettingsText(const std::vector<DamagedSettingsFile>& files)
{
    std::string text;
    for (const auto& file : files) {
        text += (text.empty() ? "" : "\n\n") + std::string("The settings file \"") + file.m_file
            + "\" could not be read (" + file.m_problem + ")" + (file.m_loss.empty() ? "" : "; " + file.m_loss) + ".";
        text += file.m_keptAs.empty() ? " The file could not be kept aside."
                                      : " The file was kept as \"" + file.m_keptAs + "\".";
    }
    return text;
}
