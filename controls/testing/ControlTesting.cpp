/*
 * Helpers for control tests: pictures of windows and their pixels, window geometry, simulated
 * clicks, VARIANT arguments and an in-memory property bag. The bag owns the VARIANTs in its map:
 * Write stores a copy, Read hands out another, and the destructor clears what is left.
 */
#include "controls/testing/ControlTesting.h"

#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/Capture.h"
#include "platform/win/WinApi.h"

#include <QTemporaryDir>

namespace duve::testing {

QImage captureWindow(HWND hwnd)
{
    // The directory is deleted with this scope; QImage loads the file in its constructor, so the
    // returned image no longer needs it.
    QTemporaryDir dir;
    auto path = dir.filePath("shot.png").toStdString();
    if (!captureWindowToPng(hwnd, path))
        return {};
    return QImage(QString::fromStdString(path));
}

QRgb rgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

int countColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

MemoryBag::~MemoryBag()
{
    for (auto& [name, value] : m_values)
        VariantClear(&value);
}

HRESULT MemoryBag::Read(LPCOLESTR name, VARIANT* var, IErrorLog*)
{
    auto found = m_values.find(name);
    if (found == m_values.end())
        return E_INVALIDARG;
    // The caller's vt names the type it wants and has to be saved before VariantInit resets it;
    // VT_EMPTY asks for the value as stored.
    VARTYPE wanted = var->vt;
    VariantInit(var);
    return wanted == VT_EMPTY ? VariantCopy(var, &found->second) : VariantChangeType(var, &found->second, 0, wanted);
}

HRESULT MemoryBag::Write(LPCOLESTR name, VARIANT* var)
{
    // A new name gets a zeroed slot, which is VT_EMPTY, so clearing is valid on the first write
    // and frees the old value on later ones.
    VARIANT& slot = m_values[name];
    VariantClear(&slot);
    return VariantCopy(&slot, var);
}

void MemoryBag::putLong(const char16_t* name, LONG value)
{
    Variant v(value);
    Write(name, v.get());
}

RECT rectIn(HWND window, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT rectIn(HWND window) { return rectIn(window, ::GetParent(window)); }

void click(HWND window)
{
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

VARIANT variantText(const char16_t* value) { return Variant(value).detach(); }

VARIANT variantNumber(LONG value) { return Variant(value).detach(); }

VARIANT variantMissing() { return Variant::missing().detach(); }

} // namespace duve::testing
