/*
 * Converts between byte images and readable hex text, so that tests can state a record's bytes
 * inline. Hex drops white space and gathers digits in pairs; ToHex writes upper-case pairs parted
 * by one blank, which Hex can read back.
 */
#include "SetupTestSupport.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace setup_test {

std::vector<BYTE> Hex(std::string_view digits)
{
    std::vector<BYTE> bytes;
    std::string pair;
    for (char digit : digits) {
        if (std::isspace(static_cast<unsigned char>(digit)))
            continue;
        pair += digit;
        if (pair.size() == 2) {
            bytes.push_back(static_cast<BYTE>(std::stoi(pair, nullptr, 16)));
            pair.clear();
        }
    }
    // A lone last digit is refused, not dropped: "08 0" throws.
    if (!pair.empty())
        throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

std::string ToHex(const std::vector<BYTE>& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (BYTE byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}



} // namespace setup_test
