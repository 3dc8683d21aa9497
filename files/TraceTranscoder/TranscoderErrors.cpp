/*
 * Turns file-access codes into HRESULTs through a fixed table, and system errors by arithmetic. A
 * code absent from the table becomes E_UNKNOWN_FILE_ACCESS_ERROR.
 */
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <utility>

namespace {

// The codes count in decimal digits written as hexadecimal, hence the gaps: 61449 is 0xF009 and
// the next, 61456, is 0xF010.
constexpr std::pair<std::uint32_t, std::uint32_t> kFileErrors[] = {
    { 61440, 0x800300FD }, { 61441, 0x80030002 }, { 61442, 0x80030003 }, { 61443, 0x80030005 },
    { 61444, 0x8007000E }, { 61445, 0x8007000D }, { 61446, 0x8007000F }, { 61447, 0x80070013 },
    { 61448, 0x80070015 }, { 61449, 0x80070017 }, { 61456, 0x8007001D }, { 61457, 0x80070570 },
    { 61458, 0x8007001E }, { 61459, 0x8007001F }, { 61460, 0x80030020 }, { 61461, 0x80030050 },
    { 61462, 0x80070070 }, { 61463, 0xC0040418 }, { 61464, 0x80070032 }, { 61465, 0xC0040420 },
    { 61472, 0xC0040421 }, { 61473, 0xC0040422 }, { 61474, 0xC0040423 }, { 61475, 0xC0040424 },
};

} // namespace

HRESULT FileErrorToHResult(std::uint32_t code)
{
    for (const auto& [fileCode, result] : kFileErrors) {
        if (fileCode == code)
            return hresultOf(result);
    }
    return E_UNKNOWN_FILE_ACCESS_ERROR;
}

HRESULT systemErrorToHResult(LONG systemError)
{
    // The mask keeps the error out of the upper half: 2 gives 0x80070002.
    return hresultOf(0x80070000u | (static_cast<std::uint32_t>(systemError) & 0xFFFFu));
}
