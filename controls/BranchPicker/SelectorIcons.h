#pragma once
// The nine 24 x 24 pictures of the selector's image list, by key in index order: four theme balls,
// the node triangle, and the unticked and ticked check box and option.

#include "platform/activex/OleObjects.h"

#include <array>
#include <utility>

namespace branchpicker {

inline constexpr std::array<const char16_t*, 9> kIconKeys = {u"Theme1", u"Theme2", u"Theme3", u"Theme4", u"Node",
    u"CheckFalse", u"CheckTrue", u"OptionFalse", u"OptionTrue"};

ComPtr<IPictureDisp> SelectorIcon(std::size_t index);

} // namespace branchpicker
