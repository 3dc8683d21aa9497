#pragma once
// The viewer's own store of lines: a text file it reads at start and appends each line to, so
// that a session's log outlives the viewer.

#include <fstream>
#include <string>
#include <vector>

class LogFile {
public:
    // The lines already in the file (none when it does not exist yet).
    static std::vector<std::string> read(const std::string& path);

    // False, with the reason, when the file cannot be opened for appending.
    bool open(const std::string& path, std::string* reason);
    bool isOpen() const { return m_file.is_open(); }
    // Written at once, so that a viewer that is ended loses nothing it showed.
    void append(const std::string& line);

private:
    std::ofstream m_file;
};
