#include "controls/BranchPicker/SelectedList.h"

namespace branchpicker {

std::vector<std::u16string> SplitSelectedList(std::u16string_view text)
{
    std::vector<std::u16string> entries;
    if (text.empty())
        return entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u';', start);
        entries.emplace_back(text.substr(start, end == std::u16string_view::npos ? text.npos : end - start));
        if (end == std::u16string_view::npos)
            return entries;
        start = end + 1;
    }
}

std::u16string JoinSelectedList(const std::vector<std::u16string>& keys)
{
    std::u16string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += u';';
        text += keys[i];
    }
    return text;
}

} // namespace branchpicker
