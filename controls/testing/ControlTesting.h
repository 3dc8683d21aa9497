#pragma once
// What the controls' tests share: a window's picture as an image, a colour as the image's pixel,
// a property bag in memory to save controls into and load them from, a window's place and a click
// on it, and the arguments a late-bound call passes.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

#include <QImage>

#include <map>
#include <string>

namespace duve::testing {

// The window as it shows now; a null image when it cannot be captured.
QImage captureWindow(HWND hwnd);

// A COLORREF as the pixel value the captured image holds.
QRgb rgbOf(COLORREF colour);

// How many of the image's pixels have that colour.
int countColour(const QImage& image, QRgb colour);

// The window's rectangle in the client coordinates of parent (its own parent by default).
RECT rectIn(HWND window, HWND parent);
RECT rectIn(HWND window);

// A left click at (5, 5) of the window: the button goes down and up there.
void click(HWND window);

// Arguments of a call: a text (the caller frees it), a number, and an optional one left out.
VARIANT variantText(const char16_t* value);
VARIANT variantNumber(LONG value);
VARIANT variantMissing();

// Names to VARIANTs. A read asks for the stored value converted to the type the caller sets.
class MemoryBag : public ObjectRoot, public IPropertyBag {
public:
    using Interfaces = InterfaceList<IPropertyBag>;

    ~MemoryBag();

    HRESULT Read(LPCOLESTR name, VARIANT* var, IErrorLog* log) override;
    HRESULT Write(LPCOLESTR name, VARIANT* var) override;

    void putLong(const char16_t* name, LONG value);

    std::map<std::u16string, VARIANT> m_values;
};

} // namespace duve::testing
