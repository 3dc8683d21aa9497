#pragma once
// The report fonts by report language: the character set of the language and, for the two
// scripts whose glyphs run large, a smaller height.

#include "platform/framework/CFont.h"

#include <memory>
#include <string>

namespace qvtp {

// The language is a Windows language identifier in hexadecimal ("415", "0411"); any language
// without a set of its own is ANSI (0).
BYTE CharsetForLanguage(const std::string& language);
// Shift-JIS and Hangul fonts are made at 8/10 of the height asked.
std::unique_ptr<CFont> CreateFontForLanguage(int height, int width, int weight, const char* face,
    const std::string& language, int underline, int italic);

} // namespace qvtp
