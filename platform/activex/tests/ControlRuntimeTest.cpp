/*
 * Checks the runtime beneath the controls piece by piece: colours, units, fonts, pictures,
 * persistence, change notices, drawing and a small picture box. Most tests need no hosted control
 * and compare results with values worked out for a screen of 96 pixels an inch, where a pixel is
 * 15 twips. The drawing tests share a fixture that paints into a memory bitmap and reads its
 * pixels back. The persistence tests run one exchange function in both directions.
 */
#include "CSampleGauge.h"
#include "MemoryPropertyBag.h"

#include "platform/activex/CControlSite.h"
#include "platform/activex/CBackImage.h"
#include "platform/activex/CControlSurface.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/CPictureBox.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/MemoryStream.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/server/ComApi.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// ---------------------------------------------------------------- colours

struct ColourCase {
    const char* name;
    OLE_COLOR color;
    HRESULT result;
    // Compared only when the translation succeeds; the refused cases carry a 0 that is not looked
    // at.
    COLORREF expected;
};

TEST(OleColors, SystemColoursFollowTheSchemeAndPlainColoursStay)
{
    // A high byte of 0x80 marks a system colour with its index in the low bits: 0x8000000F is
    // index 15, the button face. A high byte of 0x02 is dropped and leaves the plain colour, so
    // 0x02123456 becomes 0x00123456.
    const ColourCase cases[] = {
        {"button face", 0x8000000F, S_OK, GetSysColor(COLOR_BTNFACE)},
        {"button shadow", 0x80000010, S_OK, GetSysColor(COLOR_BTNSHADOW)},
        {"button text", 0x80000012, S_OK, GetSysColor(COLOR_BTNTEXT)},
        {"3-D highlight", 0x80000014, S_OK, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {"3-D dark shadow", 0x80000015, S_OK, GetSysColor(COLOR_3DDKSHADOW)},
        {"plain red", 0x000000FF, S_OK, RGB(255, 0, 0)},
        {"palette-relative form", 0x02123456, S_OK, 0x00123456},
        {"index beyond the scheme", 0x80000040, E_INVALIDARG, 0},
        {"unknown high byte", 0x40000000, E_INVALIDARG, 0},
    };
    for (const auto& c : cases) {
        // Starts with a value that no row expects, so a translation that reports success without
        // writing a colour is caught.
        COLORREF result = 0xDEADBEEF;
        EXPECT_EQ(OleTranslateColor(c.color, nullptr, &result), c.result) << c.name;
        if (c.result == S_OK) {
            EXPECT_EQ(result, c.expected) << c.name;
        }
    }
    EXPECT_EQ(TranslateColor(0x40000000), RGB(0, 0, 0)) << "an untranslatable colour draws black";
    EXPECT_EQ(SystemColor(COLOR_BTNFACE), 0x8000000Fu);
}

// ---------------------------------------------------------------- units

TEST(ScaleUnits, TwipsPixelsAndHimetricOnTheScreen)
{
    // An inch is 1440 twips, and 1440 / 96 gives 15 for each pixel. The whole numbers below follow
    // from it, such as 645 / 15 = 43.
    EXPECT_EQ(TwipsPerPixelX(), 15.0);
    EXPECT_EQ(TwipsPerPixelY(), 15.0);
    EXPECT_EQ(TwipsToPixels(645, Axis::Horizontal), 43);
    EXPECT_EQ(TwipsToPixels(750, Axis::Vertical), 50);
    EXPECT_EQ(TwipsToPixels(22.5, Axis::Vertical), 2) << "1.5 pixels: ties go to the even one";
    EXPECT_EQ(TwipsToPixels(37.5, Axis::Vertical), 2) << "2.5 pixels: ties go to the even one";
    EXPECT_EQ(PixelsToTwips(40, Axis::Horizontal), 600.0);
    // 16 * 2540 / 96 is 423.33 and becomes 423. Back again, 423 * 96 / 2540 is 15.99 and becomes
    // 16, so rounding, not cutting off, is what makes the round trip work.
    EXPECT_EQ(PixelsToHimetric(16, Axis::Horizontal), 423);
    EXPECT_EQ(HimetricToPixels(423, Axis::Vertical), 16);
    EXPECT_EQ(HimetricToPixels(2540, Axis::Vertical), 96) << "an inch";
    EXPECT_DOUBLE_EQ(ScaleX(1, ScaleMode::Inches, ScaleMode::Twips), 1440.0);
    // A point is 20 twips, so 10 points are 200 twips, and the pixels are left as a fraction.
    EXPECT_DOUBLE_EQ(ScaleY(10, ScaleMode::Points, ScaleMode::Pixels), 200.0 / 15.0);
    // A character unit is not square: it counts 120 twips across and 240 twips down, so the same 2
    // gives 240 and 480.
    EXPECT_DOUBLE_EQ(ScaleX(2, ScaleMode::Characters, ScaleMode::Twips), 240.0);
    EXPECT_DOUBLE_EQ(ScaleY(2, ScaleMode::Characters, ScaleMode::Twips), 480.0);
    // A tie goes to the even neighbour: 2.5 falls to 2 but 3.5 rises to 4. The same holds below
    // zero, where -2.5 gives -2.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

// ---------------------------------------------------------------- fonts and pictures

ComPtr<IFontDisp> makeFont(const char16_t* name, double points, SHORT weight = 400)
{
    FONTDESC description;
    description.lpstrName = name;
    // The size is a currency value, an integer scaled by 10000, so 8.25 points are stored as
    // 82500.
    description.cySize.int64 = static_cast<LONGLONG>(points * 10000);
    description.sWeight = weight;
    ComPtr<IFontDisp> font;
    // The result code is not passed on; a caller learns of a failure from a null font.
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

std::u16string nameOf(IFontDisp* font)
{
    Bstr name;
    font->get_Name(name.put());
    // An empty name may come back as a null BSTR, from which a string cannot be built, so an empty
    // literal stands in for it.
    return std::u16string(name.get() ? name.get() : u"");
}

TEST(FontObjects, CreatedDescribedClonedAndDrawnWith)
{
    // A description without a name is refused before a font is made.
    FONTDESC nameless;
    ComPtr<IFontDisp> none;
    EXPECT_EQ(OleCreateFontIndirect(&nameless, IID_IFontDisp, none.putVoid()), E_INVALIDARG);

    auto font = makeFont(u"Tahoma", 8.25, 700);
    ASSERT_TRUE(font);
    double size = 0;
    font->get_Size(&size);
    EXPECT_DOUBLE_EQ(size, 8.25);
    VARIANT_BOOL bold = VARIANT_FALSE;
    font->get_Bold(&bold);
    EXPECT_EQ(bold, VARIANT_TRUE);
    EXPECT_EQ(font->put_Size(-1), CTL_E_INVALIDPROPERTYVALUE);
    Bstr empty = Bstr::fromUtf8("");
    EXPECT_EQ(font->put_Name(empty.get()), CTL_E_INVALIDPROPERTYVALUE);

    auto clone = CloneFont(font.get());
    ASSERT_TRUE(clone);
    clone->put_Size(12);
    font->get_Size(&size);
    EXPECT_DOUBLE_EQ(size, 8.25) << "a clone is a font of its own";
    EXPECT_EQ(nameOf(clone.get()), u"Tahoma");

    // The name lookup takes writable characters, hence the local array.
    OLECHAR sizeName[] = u"Size";
    LPOLESTR names[] = {sizeName};
    DISPID dispid = DISPID_UNKNOWN;
    ASSERT_EQ(font->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), S_OK);
    EXPECT_EQ(dispid, 2) << "the standard font's dispatch ids";

    HFONT handle = CreateFontFromDisp(font.get());
    ASSERT_NE(handle, nullptr);
    LOGFONTW logical{};
    ASSERT_EQ(GetObjectW(handle, sizeof logical, &logical), static_cast<int>(sizeof logical));
    // 8.25 * 96 / 72 is exactly 11. The minus sign tells GDI that the height is that of the
    // characters, without the internal leading.
    EXPECT_EQ(logical.lfHeight, -11) << "8.25 points at 96 pixels an inch";
    EXPECT_EQ(logical.lfWeight, 700);
    auto back = FontFromHFont(handle);
    ASSERT_TRUE(back);
    // 11 pixels * 72 / 96 is 8.25 again, so this size survives the trip through a font handle
    // without rounding.
    back->get_Size(&size);
    EXPECT_DOUBLE_EQ(size, 8.25);
    EXPECT_EQ(nameOf(back.get()), u"Tahoma");
    // The handle from CreateFontFromDisp is the caller's to delete. It is needed until
    // FontFromHFont has read it and goes only after the last use.
    DeleteObject(handle);
}

QImage solidImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(PictureObjects, BitmapsAndIconsWithHimetricSizes)
{
    HBITMAP bitmap = bitmapFromImage(solidImage(40, 50, qRgb(10, 20, 30)), false);
    PICTDESC description;
    description.picType = PICTYPE_BITMAP;
    description.hbitmap = bitmap;
    ComPtr<IPictureDisp> picture;
    // TRUE gives the bitmap to the picture, which deletes it at its end, so the test must not
    // delete it as well.
    ASSERT_EQ(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, picture.putVoid()), S_OK);
    LONG width = 0;
    LONG height = 0;
    SHORT type = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    picture->get_Type(&type);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    // Picture sizes are in hundredths of a millimetre: 40 * 2540 / 96 = 1058.3 gives 1058, and 50
    // * 2540 / 96 = 1322.9 gives 1323. Turned back into pixels they must be 40 and 50 again.
    EXPECT_EQ(width, 1058);
    EXPECT_EQ(height, 1323);
    SIZE pixels = PictureSizeInPixels(picture.get());
    EXPECT_EQ(pixels.cx, 40);
    EXPECT_EQ(pixels.cy, 50);
    EXPECT_EQ(ImageOfPicture(picture.get()).pixel(3, 3), qRgb(10, 20, 30));

    // The type promises a bitmap but no handle is given, so creation must fail and not yield an
    // empty picture.
    PICTDESC badBitmap;
    badBitmap.picType = PICTYPE_BITMAP;
    ComPtr<IPictureDisp> bad;
    EXPECT_EQ(OleCreatePictureIndirect(&badBitmap, IID_IPictureDisp, TRUE, bad.putVoid()), E_INVALIDARG);

    PICTDESC icon;
    icon.picType = PICTYPE_ICON;
    icon.hicon = iconFromImage(solidImage(16, 16, qRgb(200, 0, 0)));
    ComPtr<IPictureDisp> iconPicture;
    ASSERT_EQ(OleCreatePictureIndirect(&icon, IID_IPictureDisp, TRUE, iconPicture.putVoid()), S_OK);
    EXPECT_EQ(PictureSizeInPixels(iconPicture.get()).cx, 16);

    // A null description is valid and makes a picture without an image. It succeeds, measures 0
    // and gives a null image.
    ComPtr<IPictureDisp> empty;
    ASSERT_EQ(OleCreatePictureIndirect(nullptr, IID_IPictureDisp, TRUE, empty.putVoid()), S_OK);
    EXPECT_EQ(PictureSizeInPixels(empty.get()).cx, 0);
    EXPECT_TRUE(ImageOfPicture(empty.get()).isNull());
}

// ---------------------------------------------------------------- persistence

struct Persisted {
    ComPtr<IFontDisp> font;
    ComPtr<IPictureDisp> picture;

    // Serves for saving and loading alike, as the exchange object decides the direction. A stream
    // carries no names, so the order of the two calls is part of its format and must be the same
    // both ways.
    void exchange(CPropExchange* px, IFontDisp* defaultFont)
    {
        PX_Font(px, "Font", font, defaultFont);
        PX_Picture(px, "Picture", picture);
    }
};

TEST(FontAndPicturePersistence, RoundTripsThroughABagAndAStream)
{
    auto ambient = makeFont(u"MS Sans Serif", 8.25);
    Persisted saved;
    saved.font = makeFont(u"Arial", 12, 700);
    saved.picture = PictureFromImage(solidImage(4, 3, qRgb(0, 0, 255)));

    auto bag = ComObject<MemoryPropertyBag>::make();
    // The last argument is the direction: false writes to the bag, true reads from it.
    CBagPropExchange out(bag.get(), nullptr, false);
    saved.exchange(&out, ambient.get());
    Persisted loaded;
    CBagPropExchange in(bag.get(), nullptr, true);
    loaded.exchange(&in, ambient.get());
    ASSERT_TRUE(loaded.font);
    EXPECT_EQ(nameOf(loaded.font.get()), u"Arial");
    SHORT weight = 0;
    loaded.font->get_Weight(&weight);
    EXPECT_EQ(weight, 700);
    ASSERT_TRUE(loaded.picture);
    // The picture is 4 by 3, so 3,2 is its last pixel; a picture cut short on the way would show
    // here.
    EXPECT_EQ(ImageOfPicture(loaded.picture.get()).pixel(3, 2), qRgb(0, 0, 255));

    ComPtr<IStream> stream = createMemoryStream();
    CStreamPropExchange write(stream, false);
    saved.exchange(&write, ambient.get());
    ASSERT_EQ(write.result(), S_OK);
    // Writing leaves the stream's position at its end, so it has to go back to the start before
    // anything can be read.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    Persisted fromStream;
    CStreamPropExchange read(stream, true);
    fromStream.exchange(&read, ambient.get());
    ASSERT_EQ(read.result(), S_OK);
    EXPECT_EQ(nameOf(fromStream.font.get()), u"Arial");
    // The picture follows the font in the stream, so its correct width also shows that reading the
    // font took exactly the bytes written for it.
    EXPECT_EQ(PictureSizeInPixels(fromStream.picture.get()).cx, 4);
}

TEST(FontAndPicturePersistence, DefaultsAreNotWrittenAndBrokenEntriesReadAsDefaults)
{
    auto ambient = makeFont(u"MS Sans Serif", 8.25);
    Persisted defaults;
    // A clone has the same values but is another object, so leaving it out of the bag takes a
    // comparison by value, not by pointer.
    defaults.font = CloneFont(ambient.get());
    auto bag = ComObject<MemoryPropertyBag>::make();
    CBagPropExchange out(bag.get(), nullptr, false);
    defaults.exchange(&out, ambient.get());
    LONG level = 25;
    PX_Long(&out, "Level", level, 25);
    EXPECT_TRUE(bag->m_values.empty()) << "every value equals its default";

    VARIANT broken{};
    broken.vt = VT_BSTR;
    // The text has the font's layout, but its size is not a number, so the entry as a whole falls
    // back to the default font.
    broken.bstrVal = SysAllocString(u"Arial;huge;700;0;0;0;0");
    bag->Write(u"Font", &broken);
    VariantClear(&broken);
    // VariantClear frees the string and leaves the type empty, so the type has to be set again
    // before the variant is reused.
    broken.vt = VT_BSTR;
    broken.bstrVal = SysAllocString(u"not base64 @@@");
    bag->Write(u"Picture", &broken);
    VariantClear(&broken);
    Persisted loaded;
    CBagPropExchange in(bag.get(), nullptr, true);
    loaded.exchange(&in, ambient.get());
    ASSERT_TRUE(loaded.font);
    EXPECT_EQ(nameOf(loaded.font.get()), u"MS Sans Serif");
    EXPECT_NE(loaded.font.get(), ambient.get()) << "a copy of the default, not the default itself";
    // A picture has no default to fall back on, so text that cannot be decoded leaves it null.
    EXPECT_FALSE(loaded.picture);
}

// ---------------------------------------------------------------- property change notification

TEST(PropertyNotification, APutTellsTheContainerWhichPropertyChanged)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "container", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr));
    // The site is made directly, without CControlHost, so the class object must be registered with
    // COM here and revoked at the end.
    auto site = ComObject<CControlSite>::make();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(ClassFactory<CSampleGauge>::getClassObject(IID_IClassFactory, factory.putVoid()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_SampleGauge, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    ASSERT_EQ(site->CreateControl(CLSID_SampleGauge, parent.m_hWnd, CRect(0, 0, 100, 20), 5, true), S_OK);
    std::vector<DISPID> changes;
    site->SetPropertyChangedHandler([&](DISPID dispid) { changes.push_back(dispid); });
    auto gauge = comQuery<ISampleGauge>(site->GetControlUnknown());
    // Creating the control gave it its defaults, and that must not count as a change.
    EXPECT_FALSE(site->IsModified());
    gauge->put_Level(40);
    gauge->put_Level(40);
    // The second put of 40 finds the level unchanged and returns early, so one notice arrives,
    // with Level's dispatch id 1.
    EXPECT_EQ(changes, std::vector<DISPID>{1}) << "once, for the change only";
    EXPECT_TRUE(site->IsModified());
    parent.DestroyWindow();
    CoRevokeClassObject(cookie);
}

// ---------------------------------------------------------------- drawing surface

class SurfaceDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bitmap is made for the screen and not for the memory DC: a new memory DC holds a
        // one-pixel monochrome bitmap, and one made to match it would have no colours.
        m_screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(m_screen);
        m_bitmap = CreateCompatibleBitmap(m_screen, 60, 40);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    void TearDown() override
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old one goes back first. A screen DC from GetDC is released, not deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        ReleaseDC(nullptr, m_screen);
    }
    QImage pixels()
    {
        // The bitmap is taken out of the DC while it is read, as GDI's bitmap reading calls
        // require, and then put back so that drawing can go on.
        SelectObject(m_dc, m_old);
        QImage image = imageOfBitmap(m_bitmap);
        SelectObject(m_dc, m_bitmap);
        return image;
    }

    HDC m_screen = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    CControlSurface m_surface;
};

TEST_F(SurfaceDrawing, ClearsToTheBackColourAndDrawsBoxesWithBothCorners)
{
    m_surface.m_backColor = RGB(255, 255, 255);
    m_surface.m_scaleMode = ScaleMode::Pixels;
    {
        // The surface is bound to the DC for the lifetime of this object. The inner block ends it
        // before the pixels are read, and IsDrawing must be false from then on.
        CControlSurface::Drawing drawing(m_surface, m_dc, SIZE{60, 40});
        m_surface.Cls();
        // Drawn before the fill style is changed, so this box still has the default transparent
        // fill. That is why the pixel at 5,5 stays white, while 24,5 in the second box is green.
        m_surface.Line(2, 3, 10, 8, RGB(0, 0, 0), LineKind::Box);
        m_surface.m_fillStyle = FillStyle::Solid;
        m_surface.m_fillColor = RGB(0, 255, 0);
        m_surface.Line(20, 3, 28, 8, RGB(0, 0, 0), LineKind::Box);
        m_surface.Line(40, 0, 40, 10, RGB(255, 0, 0));
    }
    EXPECT_FALSE(m_surface.IsDrawing());
    QImage image = pixels();
    EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 0)) << "the first corner";
    // A box includes both corners, so it covers x 2 to 10 and y 3 to 8, and 11,9 is the first
    // pixel outside. A plain line leaves out its end: from 0 to 10 it stops at 9.
    EXPECT_EQ(image.pixel(10, 8), qRgb(0, 0, 0)) << "the second corner, inside the box";
    EXPECT_EQ(image.pixel(11, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "a transparent fill";
    EXPECT_EQ(image.pixel(24, 5), qRgb(0, 255, 0)) << "a solid fill in the fill colour";
    EXPECT_EQ(image.pixel(40, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(40, 10), qRgb(255, 255, 255)) << "a line stops before its end";
}

TEST_F(SurfaceDrawing, TwipsAreConvertedAtTheScreensResolution)
{
    m_surface.m_backColor = SystemColor(COLOR_BTNFACE);
    {
        CControlSurface::Drawing drawing(m_surface, m_dc, SIZE{60, 40});
        // With no scale mode set the surface counts in twips: 60 pixels * 15 = 900 and 40 * 15 =
        // 600.
        EXPECT_DOUBLE_EQ(m_surface.ScaleWidth(), 900.0);
        EXPECT_DOUBLE_EQ(m_surface.ScaleHeight(), 600.0);
        m_surface.Cls();
        // 150 twips are 10 pixels, so the line is expected in column 10. 600 twips span the full
        // height of 40 pixels, which includes row 20.
        m_surface.Line(150, 0, 150, 600, SystemColor(COLOR_BTNSHADOW));
    }
    QImage image = pixels();
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(image.pixel(0, 0), qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(image.pixel(10, 20), qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    // The Drawing object is gone by now, so text must be measurable without a DC bound to the
    // surface. The exact widths depend on the installed fonts, hence only a check for more than
    // zero.
    m_surface.m_font = makeFont(u"Tahoma", 8.25);
    EXPECT_GT(m_surface.TextWidth(u"100%"), 0.0);
    EXPECT_GT(m_surface.TextHeight(u"100"), 0.0);
    EXPECT_DOUBLE_EQ(m_surface.TextWidth(u""), 0.0);
}

TEST_F(SurfaceDrawing, FrameControlsAndTheDisabledLookOfPictures)
{
    RECT all{0, 0, 60, 40};
    FillSolidRect(m_dc, &all, RGB(255, 255, 255));
    RECT face{1, 1, 30, 20};
    EXPECT_TRUE(DrawFrameControl(m_dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_FALSE(DrawFrameControl(m_dc, &face, DFC_CAPTION, 0)) << "only buttons";
    HBITMAP dark = bitmapFromImage(solidImage(4, 4, qRgb(0, 0, 0)), false);
    // The disabled look draws the bitmap's dark shape twice, once in the highlight colour one
    // pixel right and down, and once in the shadow colour in its place. The shape covers 40 to 43
    // across and 10 to 13 down, so 40,10 shows only shadow, and 44,14 is reached only by the
    // shifted copy.
    EXPECT_TRUE(DrawStateA(m_dc, nullptr, nullptr, reinterpret_cast<LPARAM>(dark), 0, 40, 10, 0, 0,
        DST_BITMAP | DSS_DISABLED));
    DeleteObject(dark);
    // A text request with a null text has nothing to draw and must report failure.
    EXPECT_TRUE(DrawStateA(m_dc, nullptr, nullptr, 0, 0, 0, 0, 0, 0, DST_PREFIXTEXT) == FALSE) << "no text";
    QImage image = pixels();
    COLORREF face3d = GetSysColor(COLOR_BTNFACE);
    // The middle of the button is tested because its edges are drawn in other colours.
    EXPECT_EQ(image.pixel(15, 10), qRgb(GetRValue(face3d), GetGValue(face3d), GetBValue(face3d)));
    COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    EXPECT_EQ(image.pixel(40, 10), qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    EXPECT_EQ(image.pixel(44, 14), qRgb(GetRValue(light), GetGValue(light), GetBValue(light)))
        << "the highlight one pixel right and down";
}

TEST(ControlApi, AThirtyTwoBitWindowLongNeverCarriesAProcedure)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A 32-bit value cannot hold a procedure's address in a 64-bit process, so the call is refused
    // with 0 and the error 1413, ERROR_INVALID_INDEX.
    EXPECT_EQ(SetWindowLongA(window.m_hWnd, GWL_WNDPROC, 1234), 0);
    EXPECT_EQ(GetLastError(), 1413u);
    // This 0 is not a failure: the call returns the previous value, and the user data of a new
    // window is 0.
    EXPECT_EQ(SetWindowLongA(window.m_hWnd, GWL_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongA(window.m_hWnd, GWL_USERDATA), 77);
    window.DestroyWindow();
}

TEST(BackImage, KeepsItsPixelsUntilTheSizeChanges)
{
    CBackImage back;
    // A size with no width or no height has no image to draw into, so there is no DC to return.
    EXPECT_EQ(back.Prepare(SIZE{0, 5}), nullptr);
    HDC dc = back.Prepare(SIZE{8, 6});
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 8, 6};
    FillSolidRect(dc, &all, RGB(1, 2, 3));
    EXPECT_EQ(back.Prepare(SIZE{8, 6}), dc) << "the same size keeps the image";
    // 7,5 is the last pixel of an 8 by 6 image. It still has its colour after the second Prepare,
    // so the image was neither made anew nor cleared.
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(1, 2, 3));
    // A difference of one pixel in width is enough to need a new image. The earlier DC should not
    // be used after this call.
    HDC bigger = back.Prepare(SIZE{9, 6});
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(back.Size().cx, 9);
}

// ---------------------------------------------------------------- constituent picture box

class PictureEvents : public CPictureBoxEvents {
public:
    void OnPictureMouseDown(const MouseEventArgs& args) override { m_seen.push_back("down " + describe(args)); }
    void OnPictureMouseMove(const MouseEventArgs& args) override { m_seen.push_back("move " + describe(args)); }
    void OnPictureMouseUp(const MouseEventArgs& args) override { m_seen.push_back("up " + describe(args)); }
    static std::string describe(const MouseEventArgs& args)
    {
        return std::to_string(args.button) + " " + std::to_string(args.x) + "," + std::to_string(args.y);
    }
    std::vector<std::string> m_seen;
};

TEST(ConstituentPictureBox, PlacedInTwipsShowsItsPictureAndReportsTheMouse)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "control", WS_POPUP | WS_VISIBLE, 0, 0, 100, 120, nullptr, nullptr));
    PictureEvents events;
    // The box reports to the events object, which is declared first so that it outlives the box.
    CPictureBox box(events);
    // The numbers after the id are left, top, width and height in twips. On this screen the box is
    // 43 by 50 pixels and starts 10 pixels down. These sizes are whole pixels, so reading them
    // back gives exactly the same twips.
    ASSERT_TRUE(box.Create(parent.m_hWnd, 1, 0, 150, 645, 750));
    EXPECT_EQ(box.WidthTwips(), 645.0);
    EXPECT_EQ(box.HeightTwips(), 750.0);
    EXPECT_EQ(box.TopTwips(), 150.0);
    box.MoveTwips(0, 300);
    EXPECT_EQ(box.TopTwips(), 300.0);
    EXPECT_EQ(box.WidthTwips(), 645.0) << "a move keeps the size";

    box.SetPicture(PictureFromImage(solidImage(40, 50, qRgb(0, 0, 200))));
    ::SendMessageW(box.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    ::SendMessageW(box.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 9));
    ::SendMessageW(box.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 9));
    // The position comes through in pixels as it was sent, although the box is placed in twips.
    // The release names button 1 even though its message has no button flag set, so the button
    // there must come from the message itself.
    EXPECT_EQ(events.m_seen, (std::vector<std::string>{"down 1 5,6", "move 1 5,9", "up 1 5,9"}));
    parent.DestroyWindow();
}

} // namespace
