#pragma once
// Creating the standard font and picture objects, and what the runtime reads of them in C++:
// the picture interface's first members (handle, type, HIMETRIC size) with the Windows
// identifier and slot order, the descriptions both are created from, and the fonts and
// pictures as the drawing layer uses them.

#include "platform/activex/StdObjects.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/GdiTypes.h"

#include <QImage>

inline constexpr SHORT PICTYPE_UNINITIALIZED = -1;
inline constexpr SHORT PICTYPE_NONE = 0;
inline constexpr SHORT PICTYPE_BITMAP = 1;
inline constexpr SHORT PICTYPE_ICON = 3;

struct PICTDESC {
    UINT cbSizeofstruct = sizeof(PICTDESC);
    UINT picType = 0;
    HBITMAP hbitmap = nullptr;
    HPALETTE hpal = nullptr;
    HICON hicon = nullptr;
};

struct FONTDESC {
    UINT cbSizeofstruct = sizeof(FONTDESC);
    LPCOLESTR lpstrName = nullptr;
    CY cySize{};
    SHORT sWeight = 400;
    SHORT sCharset = 0;
    BOOL fItalic = FALSE;
    BOOL fUnderline = FALSE;
    BOOL fStrikethrough = FALSE;
};

struct IPicture : IUnknown {
    static constexpr IID iid = makeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");
    virtual HRESULT get_Handle(HANDLE* handle) = 0;
    virtual HRESULT get_hPal(HPALETTE* palette) = 0;
    virtual HRESULT get_Type(SHORT* type) = 0;
    virtual HRESULT get_Width(LONG* himetric) = 0;
    virtual HRESULT get_Height(LONG* himetric) = 0;
    // Draws the whole picture into (x, y, cx, cy) of the DC.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy) = 0;
};
inline constexpr IID IID_IPicture = IPicture::iid;

// A picture object over a bitmap or an icon (owned, and deleted with the object, when own is
// set); PICTYPE_NONE makes an empty picture. E_INVALIDARG for a bad description.
HRESULT OleCreatePictureIndirect(const PICTDESC* description, REFIID iid, BOOL own, void** object);
// A font object of the description (E_INVALIDARG without a name).
HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** object);

// A font object describing a logical font (the container's ambient font): null for no font.
ComPtr<IFontDisp> FontFromHFont(HFONT font);
// A new font object with the same description; null for null.
ComPtr<IFontDisp> CloneFont(IFontDisp* font);
// A logical font for drawing with the font object's description; the caller deletes it.
HFONT CreateFontFromDisp(IFontDisp* font);

// The picture's size in screen pixels (0, 0 for none).
SIZE PictureSizeInPixels(IPictureDisp* picture);
// Draws the picture at its own size with its top left at (x, y); nothing for no picture.
HRESULT RenderPicture(IPictureDisp* picture, HDC dc, int x, int y);
// A picture object owning a copy of the bitmap or a bitmap of the image; null when there is none.
ComPtr<IPictureDisp> PictureFromBitmap(HBITMAP bitmap);
ComPtr<IPictureDisp> PictureFromImage(const QImage& image);
// What a picture shows; a null image for none.
QImage ImageOfPicture(IPictureDisp* picture);
// The same as a device bitmap the caller deletes (an icon without its mask); null for none.
HBITMAP BitmapOfPicture(IPictureDisp* picture);
