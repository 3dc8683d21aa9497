#pragma once
// The text layer under the language and dictionary files: whether a file is there, and its lines
// in order without their terminators.
//
// Encoding: a UTF-8 or UTF-16 (little-endian) byte-order mark decides; without one, text that is
// valid UTF-8 is read as UTF-8 and anything else in the system's 8-bit code page, the format the
// files were written in on the instruments.

#include <string>
#include <string_view>
#include <vector>

namespace xlinguist {

// An empty name, a folder or a file that does not open for reading does not exist.
bool FileExists(std::u16string_view name);

// Lines end at LF, CR LF or a lone CR; the last line needs no terminator. Throws a ComError with
// the system's code when the file cannot be read.
std::vector<std::u16string> readTextLines(std::u16string_view name);

// The decoding, for text already in memory.
std::u16string decodeText(std::string_view bytes);

} // namespace xlinguist
