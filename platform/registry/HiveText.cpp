/*
 * Turns a tree of registry keys into the text of a hive file and back. Writing walks the tree
 * depth first and picks for each value a form that restores the same bytes, with raw hex as the
 * fallback. Reading has two routes: parseHive builds the whole tree and skips bad lines, while
 * readHiveDeferred only checks the text and notes offsets, so that readDeferredKey can later parse
 * one key at a time. The deferred route accepts only strictly ordered text and returns false for
 * the rest. Both share the same line and data parsers, so a value reads the same either way.
 */
#include "platform/registry/HiveText.h"

#include "platform/com/LittleEndian.h"
#include "platform/com/Utf8.h"
#include "platform/registry/CaseFold.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace registry {
namespace {

// The first line is kHeader, the hive's name and kFormat; isHeader tests only the two ends, so the
// name between them is not compared with anything. These strings are what marks a file as a hive:
// a changed one makes parseHive refuse files already written.
constexpr std::string_view kHeader = "; DUVE registry hive ";
constexpr std::string_view kFormat = ", format 1";
constexpr std::string_view kEnd = "; end";

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Walks UTF-16 text, handing `plain` each well-formed code point and `unit` each unpaired surrogate.
template <class Plain, class Unit>
void walkUtf16(std::u16string_view text, Plain plain, Unit unit)
{
    // A pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and
    // the extra increment steps over its second half. The bounds test comes before text[i + 1] is
    // read, so a high surrogate at the very end goes to `unit`.
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            plain(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            unit(static_cast<char16_t>(c));
        } else {
            plain(c);
        }
    }
}

std::string hex4(char16_t unit)
{
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(unit));
    return buffer;
}

std::string quote(std::u16string_view text)
{
    std::string out = "\"";
    auto plain = [&](char32_t c) {
        switch (c) {
        case U'"': out += "\\\""; return;
        case U'\\': out += "\\\\"; return;
        case U'\n': out += "\\n"; return;
        case U'\r': out += "\\r"; return;
        case U'\t': out += "\\t"; return;
        default: break;
        }
        if (c < 0x20 || c == 0x7F)
            out.append("\\u").append(hex4(static_cast<char16_t>(c)));
        else
            appendUtf8(out, c);
    };
    walkUtf16(text, plain, [&](char16_t unit) { out.append("\\u").append(hex4(unit)); });
    out += '"';
    return out;
}

// '%' is escaped because it starts an escape itself: "50%" is written as "50%0025". A backslash is
// not escaped, as decodeKeyName refuses one in a name; a ']' needs no escape, because only the
// last character of a key line closes it.
std::string encodeKeyName(std::u16string_view name)
{
    std::string out;
    auto escaped = [&](char16_t unit) {
        out += '%';
        out += hex4(unit);
    };
    auto plain = [&](char32_t c) {
        if (c < 0x20 || c == 0x7F || c == U'%')
            escaped(static_cast<char16_t>(c));
        else
            appendUtf8(out, c);
    };
    walkUtf16(name, plain, escaped);
    return out;
}

// Copies instead of casting, as the bytes need not be aligned for 16-bit units. An odd last byte
// would be dropped by the division, so asString and asMulti refuse odd sizes first.
std::u16string unitsOf(const std::vector<BYTE>& data)
{
    std::u16string units(data.size() / 2, u'\0');
    std::memcpy(units.data(), data.data(), units.size() * 2);
    return units;
}

std::vector<BYTE> bytesOf(std::u16string_view units)
{
    std::vector<BYTE> data(units.size() * 2);
    std::memcpy(data.data(), units.data(), data.size());
    return data;
}

// Adds the closing NUL that asString took off: "ab" gives six bytes, the last two zero. The size
// is taken from the view, so NULs inside the text are kept.
std::vector<BYTE> stringData(std::u16string_view text)
{
    std::vector<BYTE> data((text.size() + 1) * 2, 0);
    std::memcpy(data.data(), text.data(), text.size() * 2);
    return data;
}

// Each item gets its NUL and the list one more: "a", "b" become a 0 b 0 0. An empty list is a
// single NUL unit.
std::vector<BYTE> multiData(const std::vector<std::u16string>& items)
{
    std::u16string units;
    for (const auto& item : items) {
        units += item;
        units.push_back(0);
    }
    units.push_back(0);
    return bytesOf(units);
}

// Gives the text only when stringData would rebuild the same bytes: an even size and a final NUL.
// Empty data has no NUL, so it gives nothing and formatData falls back to hex(type).
std::optional<std::u16string> asString(const std::vector<BYTE>& data)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return std::nullopt;
    std::u16string units = unitsOf(data);
    if (units.back() != 0)
        return std::nullopt;
    units.pop_back();
    return units;
}

// Splits at the NULs, leaving the last unit as the list's own end. A list with an empty item gives
// nothing and is written in hex.
std::optional<std::vector<std::u16string>> asMulti(const std::vector<BYTE>& data)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return std::nullopt;
    std::u16string units = unitsOf(data);
    std::vector<std::u16string> items;
    size_t start = 0;
    for (size_t i = 0; i + 1 < units.size(); ++i) {
        if (units[i] == 0) {
            items.push_back(units.substr(start, i - start));
            start = i + 1;
        }
    }
    // Units after the last separator are an item without its own NUL. For a 0 this takes "a", but
    // multiData would then give a 0 0, so the comparison below rejects it and the value goes to
    // hex.
    if (start + 1 != units.size())
        items.push_back(units.substr(start, units.size() - 1 - start));
    for (const auto& item : items)
        if (item.empty())
            return std::nullopt;
    // Rebuilding the list and comparing is the actual guarantee of the "multi:" form: whatever the
    // splitting made of the data, only a list that restores the same bytes is written that way.
    if (multiData(items) != data)
        return std::nullopt;
    return items;
}

std::string hexBytes(const std::vector<BYTE>& data)
{
    std::string out;
    char buffer[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", data[i]);
        out += buffer;
    }
    return out;
}

// Each case returns only when its data fits the form; otherwise it breaks to the generic hex(type)
// below. A REG_DWORD of bytes 01 02 03 comes out as "hex(4):01,02,03", which parseData reads back
// with the same type and size.
std::string formatData(const ValueEntry& value)
{
    char buffer[32];
    switch (value.type) {
    case REG_SZ:
        if (auto text = asString(value.data))
            return quote(*text);
        break;
    case REG_EXPAND_SZ:
        if (auto text = asString(value.data))
            return "expand:" + quote(*text);
        break;
    case REG_MULTI_SZ:
        if (auto items = asMulti(value.data)) {
            std::string out = "multi:";
            for (size_t i = 0; i < items->size(); ++i)
                out.append(i ? "," : "").append(quote((*items)[i]));
            return out;
        }
        break;
    case REG_DWORD:
        if (value.data.size() == 4) {
            std::snprintf(buffer, sizeof buffer, "dword:%08x", readU32(value.data));
            return buffer;
        }
        break;
    case REG_QWORD:
        if (value.data.size() == 8) {
            std::snprintf(buffer, sizeof buffer, "qword:%016llx",
                static_cast<unsigned long long>(readU64(value.data)));
            return buffer;
        }
        break;
    case REG_BINARY:
        return "hex:" + hexBytes(value.data);
    default:
        break;
    }
    std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
    return buffer + hexBytes(value.data);
}

// Writes a key, its values, then its subkeys, which is the order KeyLineCheck requires. A key
// without values still gets its line, or it would be lost on the next read. The root has the empty
// path and is written as "[]" only when it has values of its own.
void formatKey(std::string& out, const KeyNode& key, const std::string& path)
{
    if (!path.empty() || !key.values().empty())
        out += "\n[" + path + "]\n";
    // The unnamed value is a bare @, while a value really named "@" is quoted, so the two stay
    // apart.
    for (const auto& value : key.values())
        out += (value.name.empty() ? std::string("@") : quote(value.name)) + "=" + formatData(value) + "\n";
    for (const auto& child : key.children())
        formatKey(out, *child, (path.empty() ? "" : path + "\\") + encodeKeyName(child->name()));
}

// ---------------------------------------------------------------- reading

// Widens a run of ASCII bytes, a byte a unit.
void appendAscii(std::u16string& out, std::string_view run)
{
    const size_t at = out.size();
    out.resize(at + run.size());
    std::copy(run.begin(), run.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

// Takes hex digits of either case off the front and leaves `text` alone on failure. Equal limits
// demand an exact width: with 4 and 4, "41" fails and "00412" gives 0x41 and leaves the "2".
// Callers ask for at most 16 digits, which fit the 64-bit result.
std::optional<std::uint64_t> takeHex(std::string_view& text, size_t minDigits, size_t maxDigits)
{
    std::uint64_t value = 0;
    size_t n = std::min(text.size(), maxDigits);
    auto [end, ec] = std::from_chars(text.data(), text.data() + n, value, 16);
    size_t used = static_cast<size_t>(end - text.data());
    if (ec != std::errc() || used < minDigits)
        return std::nullopt;
    text.remove_prefix(used);
    return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A byte a quoted string holds as it is: not its end, an escape or part of a UTF-8 sequence.
bool isPlainStringByte(char b) { return b != '"' && b != '\\' && static_cast<unsigned char>(b) < 0x80; }

// Reads a quoted string into `out`; a parse keeps one buffer for all its strings.
bool takeQuoted(std::string_view& text, std::u16string& out)
{
    out.clear();
    if (!takePrefix(text, "\""))
        return false;
    while (!text.empty()) {
        // Most of a hive is plain ASCII: such a run is copied as it is, a byte a unit.
        const auto plain = std::find_if_not(text.begin(), text.end(), isPlainStringByte);
        appendAscii(out, std::string_view(text.begin(), plain));
        text.remove_prefix(static_cast<size_t>(plain - text.begin()));
        if (text.empty())
            break;
        char c = text.front();
        if (c == '"') {
            text.remove_prefix(1);
            return true;
        }
        // Neither a quote nor a backslash, so the byte belongs to a UTF-8 sequence, which may
        // become one or two UTF-16 units.
        if (c != '\\') {
            auto point = takeUtf8(text);
            if (!point)
                return false;
            appendUtf16(out, *point);
            continue;
        }
        text.remove_prefix(1);
        if (text.empty())
            return false;
        char escape = text.front();
        text.remove_prefix(1);
        switch (escape) {
        case '"': out.push_back(u'"'); break;
        case '\\': out.push_back(u'\\'); break;
        case 'n': out.push_back(u'\n'); break;
        case 'r': out.push_back(u'\r'); break;
        case 't': out.push_back(u'\t'); break;
        case 'u': {
            auto unit = takeHex(text, 4, 4);
            if (!unit)
                return false;
            out.push_back(static_cast<char16_t>(*unit));
            break;
        }
        default: return false;
        }
    }
    // The text ran out before a closing quote. On any failure `text` may be partly consumed and
    // `out` partly filled, so callers give up the whole line.
    return false;
}

// A byte a key name holds as it is: printable ASCII, not an escape.
bool isPlainNameByte(char b) { return b != '%' && static_cast<unsigned char>(b) >= 0x20 && static_cast<unsigned char>(b) < 0x80; }

// Undoes encodeKeyName for one part of a path, already split at the backslashes. An empty name, a
// raw control character, a bad escape or a name over kMaxKeyNameLength gives nothing; the length
// counts decoded UTF-16 units, not the bytes of the text.
std::optional<std::u16string> decodeKeyName(std::string_view text)
{
    std::u16string out;
    while (!text.empty()) {
        // A run of printable ASCII is copied as it is, a byte a unit.
        const auto plain = std::find_if_not(text.begin(), text.end(), isPlainNameByte);
        appendAscii(out, std::string_view(text.begin(), plain));
        text.remove_prefix(static_cast<size_t>(plain - text.begin()));
        if (text.empty())
            break;
        if (takePrefix(text, "%")) {
            // No key's name holds the separator of a path: it would come back as two keys.
            auto unit = takeHex(text, 4, 4);
            if (!unit || *unit == u'\\')
                return std::nullopt;
            out.push_back(static_cast<char16_t>(*unit));
            continue;
        }
        auto point = takeUtf8(text);
        if (!point || *point < 0x20)
            return std::nullopt;
        appendUtf16(out, *point);
    }
    if (out.empty() || out.size() > kMaxKeyNameLength)
        return std::nullopt;
    return out;
}

// Reads to the end of the line, so nothing may follow the bytes. Empty text is valid and gives
// zero bytes, as in "hex:", while "01," fails because a comma must be followed by two digits.
std::optional<std::vector<BYTE>> takeHexBytes(std::string_view& text)
{
    std::vector<BYTE> data;
    while (!text.empty()) {
        if (!data.empty() && !takePrefix(text, ","))
            return std::nullopt;
        auto byte = takeHex(text, 2, 2);
        if (!byte)
            return std::nullopt;
        data.push_back(static_cast<BYTE>(*byte));
    }
    return data;
}

// Shifts the bytes out lowest first, so the result does not depend on the machine: dword:0000000a
// gives 0a 00 00 00.
template <class T>
std::vector<BYTE> littleEndianBytes(T value)
{
    std::vector<BYTE> data(sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        data[i] = static_cast<BYTE>(value >> (8 * i));
    return data;
}

struct ParsedData {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The form before the colon decides the type. Each form must use up the whole text, so that
// trailing characters make the line damaged instead of being dropped. `scratch` is overwritten; a
// caller that still needs a name must hold it in another buffer.
std::optional<ParsedData> parseData(std::string_view text, std::u16string& scratch)
{
    if (text.starts_with("\"")) {
        if (!takeQuoted(text, scratch) || !text.empty())
            return std::nullopt;
        return ParsedData{REG_SZ, stringData(scratch)};
    }
    if (takePrefix(text, "expand:")) {
        if (!takeQuoted(text, scratch) || !text.empty())
            return std::nullopt;
        return ParsedData{REG_EXPAND_SZ, stringData(scratch)};
    }
    if (takePrefix(text, "multi:")) {
        std::vector<std::u16string> items;
        // A comma is required before each item but the first. A trailing one fails, since
        // takeQuoted then finds no opening quote.
        while (!text.empty()) {
            if (!items.empty() && !takePrefix(text, ","))
                return std::nullopt;
            if (!takeQuoted(text, scratch))
                return std::nullopt;
            items.push_back(scratch);
        }
        return ParsedData{REG_MULTI_SZ, multiData(items)};
    }
    if (takePrefix(text, "dword:")) {
        auto v = takeHex(text, 8, 8);
        if (!v || !text.empty())
            return std::nullopt;
        return ParsedData{REG_DWORD, littleEndianBytes(static_cast<std::uint32_t>(*v))};
    }
    if (takePrefix(text, "qword:")) {
        auto v = takeHex(text, 16, 16);
        if (!v || !text.empty())
            return std::nullopt;
        return ParsedData{REG_QWORD, littleEndianBytes(*v)};
    }
    // Plain "hex:" means REG_BINARY and "hex(N):" gives any type, with N itself in hex. "hex(" is
    // tried first because it also begins with "hex".
    DWORD type = REG_BINARY;
    if (takePrefix(text, "hex(")) {
        auto t = takeHex(text, 1, 8);
        if (!t || !takePrefix(text, ")"))
            return std::nullopt;
        type = static_cast<DWORD>(*t);
    } else if (!text.starts_with("hex")) {
        return std::nullopt;
    } else {
        text.remove_prefix(3);
    }
    if (!takePrefix(text, ":"))
        return std::nullopt;
    auto bytes = takeHexBytes(text);
    if (!bytes)
        return std::nullopt;
    return ParsedData{type, std::move(*bytes)};
}

// The keys of the last "[path]" line, each with the text of its name there.
using OpenedKeys = std::vector<std::pair<std::string_view, KeyNode*>>;

// Finds or makes the key a "[path]" line names. Keys are written depth first, so a path mostly
// begins as the one before: the keys of that beginning are taken from `opened` without a lookup.
KeyNode* keyAt(KeyNode& root, std::string_view path, OpenedKeys& opened)
{
    KeyNode* key = &root;
    size_t depth = 0;
    while (!path.empty()) {
        size_t cut = path.find('\\');
        const std::string_view text = path.substr(0, cut);
        if (depth < opened.size() && opened[depth].first == text) {
            key = opened[depth].second;
        } else {
            // Entries from here on belong to the previous path. They must go before the new key is
            // added, or a later line could match a name under the wrong parent.
            opened.resize(depth);
            auto name = decodeKeyName(text);
            if (!name)
                return nullptr;
            KeyNode* child = key->child(*name);
            key = child ? child : &key->addChild(std::move(*name));
            opened.emplace_back(text, key);
        }
        ++depth;
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        // A path ending in a backslash has an empty last name, which the loop condition alone
        // would take for the end.
        if (cut != std::string_view::npos && path.empty())
            return nullptr;
    }
    // A path shorter than the one before leaves deeper entries behind; dropping them keeps
    // `opened` equal to this line's path.
    opened.resize(depth);
    return key;
}

// The buffers a parse reuses from line to line.
struct Scratch {
    std::u16string name;
    std::u16string text;
};

// Nothing when the line reads, else what is wrong with it.
const char* parseValueLine(std::string_view line, KeyNode& key, Scratch& scratch)
{
    std::u16string& name = scratch.name;
    name.clear();
    if (!takePrefix(line, "@") && (!takeQuoted(line, name) || name.empty()))
        return "malformed value name";
    if (!takePrefix(line, "="))
        return "malformed value line";
    if (key.value(name))
        return "a value of this name is on an earlier line of its key";
    auto data = parseData(line, scratch.text);
    if (!data)
        return "malformed value data";
    key.setValue(name, data->type, std::move(data->data));
    return nullptr;
}

bool isHeader(std::string_view line)
{
    return line.starts_with(kHeader) && line.ends_with(kFormat);
}

} // namespace

// The blank line and kEnd go last, so a file cut off anywhere earlier lacks its end line and
// parseHive can tell.
std::string formatHive(const KeyNode& root, std::string_view hiveName)
{
    std::string out = std::string(kHeader) + std::string(hiveName) + std::string(kFormat) + "\n";
    formatKey(out, root, "");
    out.append("\n").append(kEnd).append("\n");
    return out;
}

bool parseHive(std::string_view text, KeyNode& root, std::string& error, std::vector<DamagedLine>& damaged)
{
    const auto lineEnd = text.find('\n');
    if (!isHeader(text.substr(0, lineEnd))) {
        error = text.empty() ? "empty file" : "line 1: not a registry hive of format 1";
        return false;
    }
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    // Values after a key line that does not read are its own, lost with it: none goes to another key.
    KeyNode* key = &root;
    OpenedKeys opened;
    Scratch scratch;
    bool sawEnd = false;
    size_t lineNumber = 1;
    while (!text.empty()) {
        const size_t cut = text.find('\n');
        const std::string_view line = text.substr(0, cut);
        text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
        ++lineNumber;
        const auto damage = [&](const char* what) { damaged.push_back({lineNumber, what}); };
        // Tested before anything else, so even a complete-looking `"Count"=dword:00000001` without
        // its line break is left out. An end line without its line break also lands here and does
        // not count as the end.
        if (cut == std::string_view::npos) {
            // What a line cut short holds may read as another value.
            damage("the file ends inside this line");
        } else if (sawEnd) {
            if (!line.empty())
                damage("text after the end line");
        } else if (line == kEnd) {
            // This test must stay ahead of the one for comments, as the end line begins with ';'
            // too.
            sawEnd = true;
        } else if (line.empty() || line.starts_with(";")) {
            continue;
        } else if (line.starts_with("[")) {
            // A null `key` makes the value lines that follow fall through without a report of
            // their own; the one entry for the key line stands for them all.
            key = line.ends_with("]") && line.size() >= 2 ? keyAt(root, line.substr(1, line.size() - 2), opened)
                                                          : nullptr;
            if (!key)
                damage("malformed key line; the key's values up to the next key line are left out");
        } else if (key) {
            if (const char* problem = parseValueLine(line, *key, scratch))
                damage(problem);
        }
    }
    if (!sawEnd)
        damaged.push_back({lineNumber + 1, "the file ends before its end line"});
    return true;
}

// ---------------------------------------------------------------- deferred reading

namespace {

// The lines of a text.
class Lines {
public:
    explicit Lines(std::string_view text)
        : m_rest(text)
    {
    }

    // Gives each line without its '\n'; a last line without one is returned too. At the end the
    // rest is an empty view at the end of the text, so position() still gives a usable offset.
    bool next(std::string_view& line)
    {
        if (m_rest.empty())
            return false;
        const size_t cut = m_rest.find('\n');
        line = m_rest.substr(0, cut);
        m_rest.remove_prefix(cut == std::string_view::npos ? m_rest.size() : cut + 1);
        return true;
    }

    // Where the next line begins.
    const char* position() const { return m_rest.data(); }

private:
    std::string_view m_rest;
};

bool isKeyLine(std::string_view line) { return line.starts_with("["); }

bool isBlankOrComment(std::string_view line) { return line.empty() || line.starts_with(";"); }

// Cuts off the brackets without checking them; the line must already be known to end in ']' and to
// have at least two characters.
std::string_view pathOf(std::string_view keyLine) { return keyLine.substr(1, keyLine.size() - 2); }

std::string_view lastName(std::string_view path)
{
    const size_t cut = path.rfind('\\');
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

constexpr std::uint64_t kHashPrime = 0x100000001B3ull;

// A key's hash starts from its parent's, so equal names under different parents get different
// starting points and the hash covers the whole path.
std::uint64_t startHash(std::uint64_t parent) { return parent ^ 0x9E3779B97F4A7C15ull; }

// A name of plain bytes reads as those bytes (decodeKeyName).
bool isPlainName(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxKeyNameLength && std::all_of(text.begin(), text.end(), isPlainNameByte);
}

std::uint64_t mixHash(std::uint64_t hash, char32_t unit) { return (hash ^ unit) * kHashPrime; }

// Checks the "[path]" lines: each key once, after its parent, depth first, each parent spelled as
// on the line that opened it; and notes where each key's values and subkeys end. Names are
// compared by a hash of their folded path: two paths of one hash send the hive to the full
// parse, which tells them apart.
class KeyLineCheck {
public:
    explicit KeyLineCheck(std::vector<DeferredHive::Key>& keys)
        : m_keys(keys)
    {
    }

    // Accepts a path only when all but its last name match the chain of open keys. After "A\B",
    // the line "A\C" is accepted, while "D\E" is refused unless D was just opened. `at` is the
    // offset of the key line and `values` that of the line after it.
    bool take(std::string_view line, std::uint32_t at, std::uint32_t values)
    {
        if (!line.ends_with("]") || line.size() < 2)
            return false;
        const std::string_view path = pathOf(line);
        if (path.empty()) {
            // The root's own values, once, before any other key.
            if (opened())
                return false;
            m_keys[0].values = values;
            return true;
        }
        std::string_view rest = path;
        size_t depth = 0;
        for (size_t cut = rest.find('\\'); cut != std::string_view::npos; cut = rest.find('\\')) {
            if (depth >= m_chain.size() || rest.substr(0, cut) != m_chain[depth].name)
                return false;
            rest.remove_prefix(cut + 1);
            ++depth;
        }
        std::optional<std::uint64_t> hash = nameHash(depth ? m_chain[depth - 1].hash : 0, rest);
        if (!hash)
            return false;
        // Subtrees must be closed before the new key is pushed: m_keys.size() is then the new
        // key's number, which is where the closed ones end.
        closeFrom(depth);
        m_chain.push_back({rest, *hash, m_keys.size()});
        m_seen.push_back(*hash);
        m_keys.push_back({at, values, 0});
        return true;
    }

    // The root starts with `values` equal to `line`, and a "[]" line moves `values` past itself.
    // The difference therefore tells that the root was opened, without a flag.
    bool opened() const { return m_keys.size() > 1 || m_keys[0].values != m_keys[0].line; }

    // Ends the last subtrees; false when two keys have one path.
    bool finish()
    {
        closeFrom(0);
        m_keys[0].next = static_cast<std::uint32_t>(m_keys.size());
        std::sort(m_seen.begin(), m_seen.end());
        return std::adjacent_find(m_seen.begin(), m_seen.end()) == m_seen.end();
    }

private:
    // The keys of the last "[path]" line from `depth` on end before the next key.
    void closeFrom(size_t depth)
    {
        for (size_t open = depth; open < m_chain.size(); ++open)
            m_keys[m_chain[open].key].next = static_cast<std::uint32_t>(m_keys.size());
        m_chain.resize(depth);
    }

    // The hash of a key's folded name under its parent's; nothing for a name that does not decode.
    std::optional<std::uint64_t> nameHash(std::uint64_t parent, std::string_view text)
    {
        std::uint64_t hash = startHash(parent);
        if (isPlainName(text)) {
            for (char b : text)
                hash = mixHash(hash, foldAscii(static_cast<unsigned char>(b)));
            return hash;
        }
        auto name = decodeKeyName(text);
        if (!name)
            return std::nullopt;
        foldCaseInto(*name, m_folded);
        for (char16_t unit : m_folded)
            hash = mixHash(hash, unit);
        return hash;
    }

    // A key of the last "[path]" line: its name there, the hash of its path, its number.
    struct Opened {
        std::string_view name;
        std::uint64_t hash;
        size_t key;
    };

    std::vector<DeferredHive::Key>& m_keys;
    std::vector<Opened> m_chain;
    std::vector<std::uint64_t> m_seen;
    std::u16string m_folded;
};

// A quoted string of ASCII without escapes, the most of a hive's data, read as takeQuoted reads it.
bool isPlainString(std::string_view text)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    return std::all_of(text.begin() + 1, text.end() - 1, isPlainStringByte);
}

// Checks the value lines of one key: each well formed, no name twice.
class ValueLineCheck {
public:
    // Only the count goes back to zero; the strings stay in m_folded for reuse, so entries from
    // m_count on are leftovers of earlier keys.
    void startKey() { m_count = 0; }

    bool take(std::string_view line)
    {
        m_name.clear();
        if (!takePrefix(line, "@") && (!takeQuoted(line, m_name) || m_name.empty()))
            return false;
        // A plain string is accepted by a scan alone, without building its data, which is thrown
        // away here in any case.
        if (!takePrefix(line, "=") || !(isPlainString(line) || parseData(line, m_text)))
            return false;
        if (m_count == m_folded.size())
            m_folded.emplace_back();
        // The folded name goes into the first free slot and is compared with the slots before it.
        // It joins the key's names only when m_count moves on, so names differing in case alone
        // count as repeated.
        foldCaseInto(m_name, m_folded[m_count]);
        const auto earlier = m_folded.begin() + static_cast<std::ptrdiff_t>(m_count);
        if (std::find(m_folded.begin(), earlier, m_folded[m_count]) != earlier)
            return false;
        ++m_count;
        return true;
    }

private:
    std::u16string m_name;
    std::u16string m_text;
    std::vector<std::u16string> m_folded; // the key's names so far, buffers kept from key to key
    size_t m_count = 0;
};

} // namespace

bool readHiveDeferred(DeferredHive& hive, KeyNode& root)
{
    const std::string_view text = hive.text;
    // Offsets are kept in 32 bits, so a longer text is left to parseHive. The final line break
    // guarantees that no line was cut short.
    if (!text.ends_with('\n') || text.size() > UINT32_MAX)
        return false;
    const auto offset = [&](const char* at) { return static_cast<std::uint32_t>(at - text.data()); };
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || !isHeader(line))
        return false;
    // Entry 0 is the root, beginning right after the header. The entry must exist before
    // KeyLineCheck is used, which reads and changes m_keys[0].
    hive.keys.assign(1, {offset(lines.position()), offset(lines.position()), 0});
    KeyLineCheck keys(hive.keys);
    ValueLineCheck values;
    bool ended = false;
    while (!ended && lines.next(line)) {
        if (line == kEnd) {
            hive.end = offset(line.data());
            ended = true;
        } else if (isKeyLine(line)) {
            if (!keys.take(line, offset(line.data()), offset(lines.position())))
                return false;
            values.startKey();
        } else if (!isBlankOrComment(line) && (!keys.opened() || !values.take(line))) {
            // Besides a bad value line, this refuses one that stands before any key line.
            // parseHive would give such a value to the root; here the root's values may only
            // follow "[]".
            return false;
        }
    }
    if (!ended || !keys.finish())
        return false;
    // After the end line only empty lines may follow; parseHive reports anything else as damage.
    while (lines.next(line))
        if (!line.empty())
            return false;
    // The root is touched only after every check has passed, which leaves it empty for parseHive
    // when the result is false.
    root.defer(hive, 0);
    return true;
}

void readDeferredKey(KeyNode& key, const DeferredHive& hive, size_t entry)
{
    // The text was checked whole when the hive was read: every line here parses.
    const std::string_view text = hive.text;
    const auto& keys = hive.keys;
    // A key's values end where the next key's line begins, whether that is a subkey or not; for
    // the last key they end at the end line.
    const auto lineOf = [&](size_t k) { return k < keys.size() ? keys[k].line : hive.end; };
    Lines values(text.substr(keys[entry].values, lineOf(entry + 1) - keys[entry].values));
    Scratch scratch;
    std::string_view line;
    while (values.next(line))
        if (!isBlankOrComment(line))
            parseValueLine(line, key, scratch);
    // The first subkey, if there is one, directly follows its parent, and each `next` jumps over a
    // whole subtree to the following sibling. With A, A\B, A\B\X, A\C as 1 to 4, reading A visits
    // 2 and then 4. A key without subkeys has `next` equal to entry + 1, so the loop does not run.
    for (size_t child = entry + 1; child < keys[entry].next; child = keys[child].next) {
        const std::string_view keyLine = text.substr(keys[child].line, keys[child].values - keys[child].line);
        const std::string_view path = pathOf(keyLine.substr(0, keyLine.find('\n')));
        // Only the last name of the path is needed, as `key` is already the parent. The name can
        // be dereferenced unchecked because KeyLineCheck refused the hive if any name did not
        // decode.
        key.addChild(*decodeKeyName(lastName(path))).defer(hive, child);
    }
}

} // namespace registry
