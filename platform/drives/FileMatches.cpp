/*
 * Lists the files of one folder that match a wildcard. The pattern is cut at its last separator,
 * the folder part goes through NativePath to become a native folder, and each regular file's name
 * is tested against the rest. An absent result means that the folder could not be opened, while an
 * empty list means that nothing matched.
 */
#include "platform/drives/FileMatches.h"

#include "platform/drives/DriveTable.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace drives {

namespace {

// Folds only a to z, so accented letters must match exactly.
char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Walks both texts once and, on a mismatch, returns to the latest star and lets it take one more
// character. For "trace-0042.sor" against "trace*42.sor" the star grows until it covers "-00", and
// the rest then matches.
bool matches(std::u16string_view name, std::u16string_view pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t star = std::u16string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || folded(pattern[p]) == folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so stars left in the pattern can only stand for nothing; any other rest
    // is a failure.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern)
{
    return matches(name, pattern == u"*.*" ? std::u16string_view(u"*") : pattern);
}

std::optional<std::vector<std::u16string>> MatchingFileNames(std::u16string_view pattern)
{
    const auto cut = pattern.find_last_of(u"\\/");
    // The separator stays with the folder, so "C:\*.txt" looks in "C:\". A pattern without one
    // looks in the working directory.
    const std::u16string_view folder = cut == std::u16string_view::npos ? std::u16string_view(u".") : pattern.substr(0, cut + 1);
    const std::u16string_view wildcard = cut == std::u16string_view::npos ? pattern : pattern.substr(cut + 1);
    const auto native = NativePath(folder);
    if (!native)
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(*native), error);
    if (error)
        return std::nullopt;
    std::vector<std::u16string> names;
    for (const auto& entry : entries) {
        // An entry whose type cannot be read is skipped instead of throwing.
        std::error_code kind;
        if (!entry.is_regular_file(kind))
            continue;
        std::u16string name = entry.path().filename().u16string();
        if (!name.empty() && name.front() != u'.' && MatchesWildcard(name, wildcard))
            names.push_back(std::move(name));
    }
    // Name order without regard to case, as the file system lists a folder.
    std::ranges::sort(names, [](const std::u16string& a, const std::u16string& b) {
        // By plain character codes "C.exe" would come before "a.txt".
        return std::ranges::lexicographical_compare(a, b, {}, folded, folded);
    });
    return names;
}

} // namespace drives
