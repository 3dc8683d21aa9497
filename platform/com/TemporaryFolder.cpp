/*
 * Makes uniquely named folders and removes them recursively with their owner.
 */
#include "platform/com/TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

std::filesystem::path makeTemporaryFolder(std::string_view prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    return pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(m_path, ignored);
}
