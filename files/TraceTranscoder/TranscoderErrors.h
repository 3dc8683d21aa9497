#pragma once

#include "files/TraceTranscoder/TranscoderModule.h"
#include "platform/com/ComError.h"

#include <cstdint>
#include <utility>

inline constexpr HRESULT E_UNKNOWN_FILE_TYPE = hresultOf(0xC0040418);
inline constexpr HRESULT E_LINES_OVERFLOW = hresultOf(0xC0040420);
inline constexpr HRESULT E_CANNOT_WRITE_FILE = hresultOf(0xC0040421);
inline constexpr HRESULT E_CANNOT_READ_FILE = hresultOf(0xC0040422);
inline constexpr HRESULT E_NO_BIDIRECTIONAL_TRACE = hresultOf(0xC0040423);
inline constexpr HRESULT E_CANNOT_CREATE_HIVEFILE = hresultOf(0xC0040424);
inline constexpr HRESULT E_UNKNOWN_FILE_ACCESS_ERROR = hresultOf(0xC0040466);
inline constexpr HRESULT E_NO_FIBER_CODE = hresultOf(0xC0041000);
inline constexpr HRESULT E_CANNOT_LOAD_LIBRARY = hresultOf(0xC0041001);
inline constexpr HRESULT E_NO_TRACE_GIVEN = hresultOf(0xC0041002);

// The code a tree file reports for a file that is not a tree file at all.
inline constexpr HRESULT E_TREE_NOT_A_TREE_FILE = hresultOf(0x80040201);
inline constexpr HRESULT E_TREE_TOO_SHORT = hresultOf(0x80040202);

// File-access codes of the older formats' readers and writers (0xF000 to 0xF023).
inline constexpr std::uint32_t kFileNotRecognised = 61463;

// The HRESULT of a file-access code.
HRESULT FileErrorToHResult(std::uint32_t code);

// The HRESULT of a system error: 0x8007 and the error's low 16 bits.
HRESULT systemErrorToHResult(LONG systemError);

// Raises one of the converter's codes with its text from the converter's message table.
template <class... Inserts>
[[noreturn]] void raiseTranscoderError(HRESULT code, Inserts&&... inserts)
{
    throwError(&TranscoderModule::messages(), code, std::forward<Inserts>(inserts)...);
}
