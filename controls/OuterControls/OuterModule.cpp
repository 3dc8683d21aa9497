#include "controls/OuterControls/OuterModule.h"

#include "platform/activex/ControlApi.h"
#include "platform/gdi/GdiApi.h"

ServerModule& OuterObject::serverModule()
{
    static ServerModule module;
    return module;
}

void DrawButtonFace3D(HDC dc, const RECT& bounds, bool pushed, bool enabled, std::u16string_view caption,
    IFontDisp* font, IPictureDisp* picture)
{
    RECT face = bounds;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const int shift = pushed ? 1 : 0;
    HFONT made = font ? CreateFontFromDisp(font) : nullptr;
    HGDIOBJ old = SelectObject(dc, made ? static_cast<HGDIOBJ>(made) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE text{};
    if (!caption.empty())
        GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &text);
    SIZE image = PictureSizeInPixels(picture);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    int top = (height - image.cy - text.cy) / 2 + shift;
    if (picture)
        RenderPicture(picture, dc, (width - image.cx) / 2 + shift, top);
    if (!caption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        TextOutW(dc, (width - text.cx) / 2 + shift, top + image.cy, caption.data(), static_cast<int>(caption.size()));
    }
    SelectObject(dc, old);
    if (made)
        DeleteObject(made);
}
