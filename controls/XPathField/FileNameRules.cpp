/*
 * Judges file names as plain text, without touching the disk or any window. The typing filter and
 * the host's check share one list of forbidden characters; backslash and colon are not on it
 * because they depend on the full-path setting.
 */
#include "controls/XPathField/FileNameRules.h"

#include <algorithm>

namespace xpathfield {

namespace {

constexpr std::u16string_view kNeverInName = u"?&*/><\"|";

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/' || c == u':'; }

// Folds only a to z; other letters must match exactly.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool sameWithoutCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
        return upper(x) == upper(y);
    });
}

} // namespace

bool AcceptsCharacter(char16_t character, bool allowFullPath)
{
    if (character == u'\\' || character == u':')
        return allowFullPath;
    return kNeverInName.find(character) == std::u16string_view::npos;
}

// The extension is compared whole and without regard to case, whatever its length.
std::optional<std::u16string> CompletedFileName(std::u16string_view text, std::u16string_view defaultExtension)
{
    if (text.empty())
        return std::nullopt;
    // For "C:\data\run" the last separator has index 7, so the name starts at 8: "run". Without a
    // separator it starts at 0.
    const auto separator = std::find_if(text.rbegin(), text.rend(), isSeparator);
    const std::u16string_view name = text.substr(static_cast<std::size_t>(text.rend() - separator));
    const auto dot = name.rfind(u'.');
    const std::u16string_view base = dot == std::u16string_view::npos ? name : name.substr(0, dot);
    if (base.empty())
        return std::u16string();
    // With an empty default extension "report." already matches, so no second dot is added.
    if (dot != std::u16string_view::npos && sameWithoutCase(name.substr(dot + 1), defaultExtension))
        return std::nullopt;
    return std::u16string(text) + u"." + std::u16string(defaultExtension);
}

bool IsValidFileName(std::u16string_view text, bool allowFullPath)
{
    if (text.find_first_of(kNeverInName) != std::u16string_view::npos)
        return false;
    if (!allowFullPath && text.find_first_of(u":\\") != std::u16string_view::npos)
        return false;
    // A full path may hold one colon and must not start with a backslash.
    if (allowFullPath && (std::count(text.begin(), text.end(), u':') > 1 || (!text.empty() && text.front() == u'\\')))
        return false;
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c < 32; });
}

} // namespace xpathfield
