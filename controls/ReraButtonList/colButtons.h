#pragma once
// The entries of the button list.

#include "controls/ReraButtonList/ButtonListModule.h"
#include "controls/ReraButtonList/CButton.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "controls/common/ButtonEntries.h"

namespace rerabuttonlist {

class colButtons : public ButtonEntries<_colButtons, _CButton, CButton, ButtonListObject> { };

} // namespace rerabuttonlist
