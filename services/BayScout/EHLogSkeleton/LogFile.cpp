/*
 * Reads a whole text file into lines, and appends lines to one with a flush after each.
 */
#include "services/BayScout/EHLogSkeleton/LogFile.h"

#include <cerrno>
#include <cstring>

std::vector<std::string> LogFile::read(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

bool LogFile::open(const std::string& path, std::string* reason)
{
    // Cleared so that a stale value cannot pass for the reason; if opening leaves it 0, the
    // general text is used.
    errno = 0;
    m_file.open(path, std::ios::app);
    if (m_file.is_open())
        return true;
    if (reason)
        *reason = errno ? std::strerror(errno) : "it cannot be opened";
    return false;
}

void LogFile::append(const std::string& line)
{
    m_file << line << '\n';
    m_file.flush();
}
