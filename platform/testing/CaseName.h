#pragma once
// Names a parameterised test case after the words that describe it ("a 16-bit write of a byte
// register" becomes "A16BitWriteOfAByteRegister"), so that test lists read as their meaning.

#include <cctype>
#include <string>
#include <string_view>

namespace duve::testing {

inline std::string caseName(std::string_view words)
{
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        const auto letter = static_cast<unsigned char>(c);
        if (!std::isalnum(letter)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(letter)) : c;
        wordStart = false;
    }
    return name;
}

} // namespace duve::testing
