#include "controls/XBaseKit/SelectionText.h"

#include "platform/com/Bstr.h"
#include "platform/vbrt/Strings.h"

#include <filesystem>
#include <system_error>

namespace selection {

char16_t SeparatorFor(std::u16string_view folder)
{
    const bool drive = folder.size() >= 2 && folder[1] == u':';
    return drive || (folder.find(u'\\') != std::u16string_view::npos && folder.find(u'/') == std::u16string_view::npos)
        ? u'\\'
        : u'/';
}

std::u16string Join(std::u16string_view folder, std::u16string_view name)
{
    std::u16string path(folder);
    const char16_t separator = SeparatorFor(folder);
    if (path.empty() || path.back() != separator)
        path.push_back(separator);
    return path + std::u16string(name);
}

std::vector<std::u16string> ParseSelectionText(std::u16string_view text, std::u16string_view folder)
{
    std::u16string s = vb::Trim(text);
    if (s.empty())
        return {};
    const auto last = s.rfind(u'"');
    if (s.front() == u'"' && last != std::u16string::npos && last > 0)
        s = s.substr(1, last - 1);
    std::vector<std::u16string> paths;
    for (const auto& piece : vb::Split(s, u"\" \""))
        paths.push_back(Join(folder, piece));
    return paths;
}

std::u16string ResultText(std::u16string_view buffer, bool multiSelect)
{
    std::size_t end = multiSelect ? buffer.find(std::u16string_view(u"\0\0", 2)) : buffer.find(u'\0');
    if (end == std::u16string_view::npos)
        end = multiSelect ? buffer.find(u'\0') : buffer.size();
    if (end == std::u16string_view::npos)
        end = buffer.size();
    std::u16string text(buffer.substr(0, end));
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\0'))
        text.pop_back();
    return text;
}

std::vector<std::u16string> ParseResult(std::u16string_view text)
{
    if (text.empty())
        return {};
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto nul = text.find(u'\0', start);
        pieces.emplace_back(text.substr(start, nul == std::u16string_view::npos ? std::u16string_view::npos : nul - start));
        if (nul == std::u16string_view::npos)
            break;
        start = nul + 1;
    }
    std::vector<std::u16string> paths{pieces.front()};
    for (std::size_t i = 1; i < pieces.size(); ++i)
        paths.push_back(Join(pieces.front(), pieces[i]));
    return paths;
}

std::u16string FolderOfPath(std::u16string_view path)
{
    if (const auto quote = path.find(u'"'); quote != std::u16string_view::npos)
        return std::u16string(path.substr(0, quote));
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(utf16ToUtf8(path)), error))
        return std::u16string(path);
    const auto cut = path.find_last_of(u"/\\");
    return cut == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, cut == 0 ? 1 : cut));
}

} // namespace selection
