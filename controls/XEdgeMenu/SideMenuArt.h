#pragma once
// The pictures stored with the side menu: one logo per colour theme (110 x 35 pixels) and the
// Help and Exit buttons' built-in 32 x 32 icons.

#include "platform/activex/OleObjects.h"

namespace xedgemenu {

ComPtr<IPictureDisp> ThemeLogo(long theme);
ComPtr<IPictureDisp> HelpIconPicture();
ComPtr<IPictureDisp> ExitIconPicture();

} // namespace xedgemenu
