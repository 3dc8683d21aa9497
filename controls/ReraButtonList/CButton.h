#pragma once
// One application entry of the button list.

#include "controls/ReraButtonList/ButtonListModule.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "controls/common/ButtonEntry.h"

namespace rerabuttonlist {

class CButton : public ButtonEntry<_CButton, ButtonListObject> { };

} // namespace rerabuttonlist
