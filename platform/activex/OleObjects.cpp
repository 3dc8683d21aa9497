#include "platform/activex/OleObjects.h"

#include "platform/activex/CStdFont.h"
#include "platform/activex/CStdPicture.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/ComObject.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;
// Currency values carry four decimal places.
constexpr double kCurrencyScale = 10000.0;

template <class T>
HRESULT handOut(ComPtr<T>& object, REFIID iid, void** result)
{
    if (!object)
        return E_OUTOFMEMORY;
    return object->QueryInterface(iid, result);
}

bool readFlag(IFontDisp* font, HRESULT (IFontDisp::*getter)(VARIANT_BOOL*))
{
    VARIANT_BOOL flag = VARIANT_FALSE;
    return SUCCEEDED((font->*getter)(&flag)) && flag != VARIANT_FALSE;
}

} // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* description, REFIID iid, BOOL own, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    auto picture = ComObject<CStdPicture>::make();
    if (!picture)
        return E_OUTOFMEMORY;
    PICTDESC none{};
    if (!picture->Attach(description ? *description : none, own != FALSE))
        return E_INVALIDARG;
    return handOut(picture, iid, object);
}

HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!description || !description->lpstrName || !*description->lpstrName)
        return E_INVALIDARG;
    auto font = ComObject<CStdFont>::make();
    if (!font)
        return E_OUTOFMEMORY;
    font->m_name = description->lpstrName;
    font->m_size = static_cast<double>(description->cySize.int64) / kCurrencyScale;
    font->m_weight = description->sWeight;
    font->m_charset = description->sCharset;
    font->m_italic = description->fItalic != FALSE;
    font->m_underline = description->fUnderline != FALSE;
    font->m_strikethrough = description->fStrikethrough != FALSE;
    return handOut(font, iid, object);
}

ComPtr<IFontDisp> FontFromHFont(HFONT handle)
{
    LOGFONTW logical{};
    if (!handle || GetObjectW(handle, sizeof logical, &logical) != sizeof logical)
        return nullptr;
    std::u16string name(logical.lfFaceName);
    if (name.empty())
        name = u"MS Sans Serif";
    double points = std::abs(logical.lfHeight) * kPointsPerInch / ScreenPixelsPerInch(Axis::Vertical);
    FONTDESC description;
    description.lpstrName = name.c_str();
    description.cySize.int64 = std::llround(points * kCurrencyScale);
    description.sWeight = static_cast<SHORT>(logical.lfWeight ? logical.lfWeight : 400);
    description.sCharset = logical.lfCharSet;
    description.fItalic = logical.lfItalic;
    description.fUnderline = logical.lfUnderline;
    description.fStrikethrough = logical.lfStrikeOut;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

ComPtr<IFontDisp> CloneFont(IFontDisp* font)
{
    if (!font)
        return nullptr;
    BSTR name = nullptr;
    double size = 0;
    SHORT weight = 400;
    SHORT charset = 0;
    if (FAILED(font->get_Name(&name)) || FAILED(font->get_Size(&size)))
        return nullptr;
    font->get_Weight(&weight);
    font->get_Charset(&charset);
    FONTDESC description;
    description.lpstrName = name;
    description.cySize.int64 = std::llround(size * kCurrencyScale);
    description.sWeight = weight;
    description.sCharset = charset;
    description.fItalic = readFlag(font, &IFontDisp::get_Italic);
    description.fUnderline = readFlag(font, &IFontDisp::get_Underline);
    description.fStrikethrough = readFlag(font, &IFontDisp::get_Strikethrough);
    ComPtr<IFontDisp> clone;
    OleCreateFontIndirect(&description, IID_IFontDisp, clone.putVoid());
    SysFreeString(name);
    return clone;
}

HFONT CreateFontFromDisp(IFontDisp* font)
{
    if (!font)
        return nullptr;
    BSTR name = nullptr;
    double size = 0;
    SHORT weight = 400;
    SHORT charset = 0;
    if (FAILED(font->get_Name(&name)) || FAILED(font->get_Size(&size)))
        return nullptr;
    font->get_Weight(&weight);
    font->get_Charset(&charset);
    LOGFONTW logical{};
    logical.lfHeight = -static_cast<LONG>(RoundHalfEven(size * ScreenPixelsPerInch(Axis::Vertical) / kPointsPerInch));
    logical.lfWeight = weight;
    logical.lfCharSet = static_cast<BYTE>(charset);
    logical.lfItalic = readFlag(font, &IFontDisp::get_Italic);
    logical.lfUnderline = readFlag(font, &IFontDisp::get_Underline);
    logical.lfStrikeOut = readFlag(font, &IFontDisp::get_Strikethrough);
    UINT length = std::min<UINT>(SysStringLen(name), LF_FACESIZE - 1);
    std::copy_n(name, length, logical.lfFaceName);
    SysFreeString(name);
    return CreateFontIndirectW(&logical);
}

SIZE PictureSizeInPixels(IPictureDisp* picture)
{
    LONG width = 0;
    LONG height = 0;
    if (!picture || FAILED(picture->get_Width(&width)) || FAILED(picture->get_Height(&height)))
        return {0, 0};
    return {HimetricToPixels(width, Axis::Horizontal), HimetricToPixels(height, Axis::Vertical)};
}

HRESULT RenderPicture(IPictureDisp* picture, HDC dc, int x, int y)
{
    if (!picture)
        return S_OK;
    auto render = comQuery<IPicture>(picture);
    if (!render)
        return E_NOINTERFACE;
    SIZE size = PictureSizeInPixels(picture);
    return render->Render(dc, x, y, size.cx, size.cy);
}

ComPtr<IPictureDisp> PictureFromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    HBITMAP bitmap = bitmapFromImage(image, false);
    if (!bitmap)
        return nullptr;
    PICTDESC description;
    description.picType = PICTYPE_BITMAP;
    description.hbitmap = bitmap;
    ComPtr<IPictureDisp> picture;
    if (FAILED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.putVoid())))
        DeleteObject(bitmap);
    return picture;
}

ComPtr<IPictureDisp> PictureFromBitmap(HBITMAP bitmap) { return PictureFromImage(imageOfBitmap(bitmap)); }

QImage ImageOfPicture(IPictureDisp* picture)
{
    auto render = comQuery<IPicture>(picture);
    HANDLE handle = nullptr;
    SHORT type = PICTYPE_NONE;
    if (!render || FAILED(render->get_Handle(&handle)) || FAILED(render->get_Type(&type)))
        return {};
    if (type == PICTYPE_ICON)
        return imageOfIcon(static_cast<HICON>(handle));
    return type == PICTYPE_BITMAP ? imageOfBitmap(static_cast<HBITMAP>(handle)) : QImage();
}

HBITMAP BitmapOfPicture(IPictureDisp* picture) { return bitmapFromImage(ImageOfPicture(picture), false); }
