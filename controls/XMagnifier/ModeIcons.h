#pragma once
// The 32 x 32 icons of the six zoom modes (in eZoomMode order) and of the normal-size button.

#include "platform/activex/StdObjects.h"
#include "platform/com/Interfaces.h"

namespace xmagnifier {

ComPtr<IPictureDisp> ModeIcon(int mode);
ComPtr<IPictureDisp> NormalSizeIcon();

} // namespace xmagnifier
