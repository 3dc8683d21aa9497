#pragma once
// The classic Windows look the controls paint with: raised and sunken frames, check boxes, radio
// circles, arrows, focus rectangles, all from the system colours.

#include "platform/gdi/GdiApi.h"

#include <string_view>

namespace classic {

enum class Arrow { Up, Down, Left, Right };

// The width of the sunken frame of an edit, list or combo box.
constexpr int kFieldBorder = 2;

void fill(HDC dc, const RECT& rect, int sysColor);
// A push button's frame; `pushed` draws it sunk, `isDefault` adds the dark outline.
void buttonFrame(HDC dc, RECT rect, bool pushed, bool isDefault);
// The sunken frame of an edit, list or combo box (kFieldBorder pixels), filled with `brush`.
void sunkenField(HDC dc, RECT rect, HBRUSH brush);
void checkBox(HDC dc, const RECT& box, UINT checkState, bool enabled);
void radioButton(HDC dc, const RECT& box, bool checked, bool enabled);
void arrow(HDC dc, const RECT& rect, Arrow direction, bool enabled);
// A button face with an arrow, as in scroll bars, spin buttons and the combo box.
void arrowButton(HDC dc, const RECT& rect, Arrow direction, bool pushed, bool enabled);
void focusRect(HDC dc, RECT rect, int inset);
// Text in the DC's font; grey and embossed when disabled, as Windows draws disabled labels.
void text(HDC dc, std::u16string_view text, RECT rect, UINT format, bool enabled);
int textWidth(HDC dc, std::u16string_view text);
// An icon (IMAGE_ICON) or bitmap (IMAGE_BITMAP) handle; icons are taken at the system icon size.
SIZE imageSize(HANDLE image, UINT type);
void drawImage(HDC dc, HANDLE image, UINT type, int x, int y);

} // namespace classic
