#pragma once
// What the controls' tests share: a window's picture as an image, a colour as the image's pixel
// and a property bag in memory to save controls into and load them from.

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
