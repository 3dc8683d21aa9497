#pragma once
// The text form of a hive file, close to the .reg files of Windows so that a person can read it:
//
//   ; DUVE registry hive HKLM, format 1
//   [SOFTWARE\Classes\Rera.TraceStore.Fiber.1]
//   @="RERA TraceStore Fiber Class"
//   "Count"=dword:0000000a
//   "Data"=hex:01,02
//   ; end
//
// Keys appear parent first, in creation order, each followed by its values. Strings are quoted
// with \" \\ \n \r \t and \uXXXX escapes and are UTF-8 otherwise; key names escape '%', control
// characters and unpaired surrogates as %XXXX. A value whose bytes do not fit its type's form
// (a REG_SZ without its NUL, a REG_DWORD of 3 bytes) is written as hex(type) so that every value
// reads back byte for byte. A file without its closing "; end" line was cut short and is refused.

#include "platform/registry/KeyNode.h"

#include <string>
#include <string_view>

namespace registry {

std::string formatHive(const KeyNode& root, std::string_view hiveName);

// Fills `root` (expected empty) from the text; false with a message naming the line otherwise.
bool parseHive(std::string_view text, KeyNode& root, std::string& error);

} // namespace registry
