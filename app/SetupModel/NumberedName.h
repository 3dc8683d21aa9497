#pragma once
// A prefix followed by a number printed with "%.*d": the digits come from a file, so the
// precision is held to what a 32-bit number can need.

#include "platform/framework/CString.h"

#include <algorithm>

inline CString NumberedName(const CString& prefix, LONG digits, LONG number)
{
    CString text;
    text.Format("%.*d", static_cast<int>(std::clamp<LONG>(digits, 0, 10)), static_cast<int>(number));
    return prefix + text;
}

// The placeholder of a name prefix that stands for the localised default word.
inline constexpr const char kDefaultNamePrefix[] = "!@#@#!";
