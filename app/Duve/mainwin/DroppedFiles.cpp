/*
 * Walks the dropped names depth first, handing files to m_open and folders to openFolder. A false
 * from any level passes up through all of them and ends the drop, while m_bWarn and m_bLoaded are
 * shared by the whole walk.
 */
#include "app/Duve/mainwin/DroppedFiles.h"

#include <filesystem>
#include <system_error>

bool DroppedFiles::Open(const std::vector<std::string>& names)
{
    m_bWarn = true;
    m_bLoaded = false;
    for (size_t i = 0; i < names.size(); ++i) {
        // A name at the top asks only when more names follow it.
        if (!openName(names[i], i + 1 < names.size()))
            break;
    }
    return m_bLoaded;
}

bool DroppedFiles::openName(const std::string& path, bool mayWarn)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return openFolder(path);
    if (m_open(path)) {
        m_bLoaded = true;
        return true;
    }
    if (!m_bWarn || !mayWarn)
        return true;
    switch (m_ask()) {
    case Answer::Abort: return false;
    case Answer::Retry: return true;
    case Answer::Ignore: m_bWarn = false; return true;
    }
    return true;
}

bool DroppedFiles::openFolder(const std::string& folder)
{
    std::error_code error;
    std::vector<std::string> entries;
    // A listing error only ends the list: the entries gathered before it are still opened, and
    // nothing is asked.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path().string());
    for (const auto& entry : entries) {
        if (!openName(entry, true))
            return false;
    }
    return true;
}
