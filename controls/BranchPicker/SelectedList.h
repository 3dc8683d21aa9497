#pragma once
// The selected-list text: node keys joined with ";", and split back at every ";".

#include <string>
#include <string_view>
#include <vector>

namespace branchpicker {

// Exact split, empty entries kept; an empty text gives no entries.
std::vector<std::u16string> SplitSelectedList(std::u16string_view text);
std::u16string JoinSelectedList(const std::vector<std::u16string>& keys);

} // namespace branchpicker
