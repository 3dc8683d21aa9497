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
// reads back byte for byte. A file without its closing "; end" line was cut short.
//
// A damaged line costs that line alone: a value line its value, a key line the values that follow
// it up to the next key line (its subkeys' lines name their whole path and still read). Only a
// text without the header line is no hive at all.

#include "platform/registry/KeyNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

std::string formatHive(const KeyNode& root, std::string_view hiveName);

// A line the reading left out, and why.
struct DamagedLine {
    std::size_t number; // from 1
    std::string problem;
};

// Fills `root` (expected empty) from the text, listing in `damaged` each line it left out; false,
// with the reason in `error`, for a text that is no hive.
bool parseHive(std::string_view text, KeyNode& root, std::string& error, std::vector<DamagedLine>& damaged);

// A hive file's text, kept for its keys read at first use, and where each key lies in it.
struct DeferredHive {
    struct Key {
        std::uint32_t line;   // its "[path]" line
        std::uint32_t values; // where its values begin
        std::uint32_t next;   // the first key after its subkeys
    };
    std::string text;
    std::vector<Key> keys; // the root, then each key in the text's order
    std::uint32_t end = 0; // where the "; end" line begins
};

// Fills `root` (expected empty) from `hive.text` when it is a hive as formatHive writes it: keys
// depth first, each after its parent and once. The whole text is checked here; each key's values
// and subkeys are then parsed when first asked for, so that a process looking up a few keys makes
// only those. `hive` must outlive `root`. False, with `root` untouched, for any other text (a file
// edited by hand, a damaged one): parseHive reads it, or says what is wrong with it.
bool readHiveDeferred(DeferredHive& hive, KeyNode& root);

// Reads the values and subkeys of `key`, key number `entry` of `hive`; each subkey is deferred in turn.
void readDeferredKey(KeyNode& key, const DeferredHive& hive, std::size_t entry);

} // namespace registry
