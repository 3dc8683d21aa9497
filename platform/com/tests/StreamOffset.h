#pragma once
// A seek offset for IStream::Seek.

#include "platform/com/Types.h"

inline LARGE_INTEGER offset(LONGLONG value)
{
    LARGE_INTEGER result;
    result.QuadPart = value;
    return result;
}
