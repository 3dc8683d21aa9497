#pragma once
// What the stream classes share: seek arithmetic, CopyTo over Read and Write, and Stat's name.

#include "platform/com/Interfaces.h"

#include <optional>
#include <string_view>

// The position a Seek lands on; nothing for an unknown origin, a negative result or an overflow.
std::optional<ULONGLONG> seekTarget(ULONGLONG position, ULONGLONG size, LARGE_INTEGER move, DWORD origin);

// CopyTo through the source's own Read: the counts are the bytes read from the source and the
// bytes the destination accepted; a failing or short write ends the copy.
HRESULT copyStream(IStream* source, IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written);

// A STATSTG name in task memory; null when the caller asked for none or memory is short.
LPOLESTR statName(std::u16string_view name, DWORD flags);
