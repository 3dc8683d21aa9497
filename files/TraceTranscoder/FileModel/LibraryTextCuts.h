#pragma once
// The file-access library keeps each text in a field of fixed width and cuts a longer one, and a
// format may hold a text in fewer characters or not at all. A save notes every text it gives the
// library that the file will not hold whole, so that it can say what the file does not hold.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace transcoder {

// The characters a format holds of a field where it holds fewer than the library's record (0: the
// format leaves the field out), by the field's name.
using FormatTextWidths = std::map<std::string, std::size_t, std::less<>>;

// While one lives on a thread, the texts cut there are noted in its list, each field once.
class LibraryTextCuts {
public:
    LibraryTextCuts(std::vector<std::string>& cuts, const FormatTextWidths& format);
    ~LibraryTextCuts();
    LibraryTextCuts(const LibraryTextCuts&) = delete;
    LibraryTextCuts& operator=(const LibraryTextCuts&) = delete;

    // What the file keeps of a text of `given` characters of which the record kept `kept`.
    static void note(const char* field, std::size_t kept, std::size_t given);

private:
    std::vector<std::string>& m_cuts;
    const FormatTextWidths& m_format;
    LibraryTextCuts* m_previous;
};

// Gives the library the text and notes it when the library keeps less of it.
void WriteLibraryText(void (*set)(const char*), const char* (*get)(), const std::string& text, const char* field);

} // namespace transcoder
