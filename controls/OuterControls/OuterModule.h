#pragma once
// The object counter of the stand-ins' server, and the face the two buttons share: a raised or
// pushed 3-D button face with a picture centred above a centred caption, grey when disabled.

#include "platform/activex/OleObjects.h"
#include "platform/com/ServerModule.h"

#include <string_view>

class OuterObject {
public:
    static ServerModule& serverModule();
};

void DrawButtonFace3D(HDC dc, const RECT& bounds, bool pushed, bool enabled, std::u16string_view caption,
    IFontDisp* font, IPictureDisp* picture);
