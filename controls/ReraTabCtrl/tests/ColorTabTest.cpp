#include "controls/ReraTabCtrl/CColorTab.h"
#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/ReraTabCtrl/ServerClasses.h"
#include "controls/ReraTabCtrl/TabGeometry.h"
#include "controls/ReraTabCtrl/TabPieces.h"

#include "controls/testing/ControlTesting.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/StockPropertyPages.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/resources/ResourceTypes.h"
#include "platform/win/VirtualKeys.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::captureWindow;
using duve::testing::countColour;
using duve::testing::MemoryBag;

QRgb rgb(unsigned value) { return 0xFF000000u | value; }
QRgb oleRgb(OLE_COLOR colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

QImage pieceImage(int id)
{
    HBITMAP piece = CreateTabPiece(id);
    QImage image = imageOfBitmap(piece);
    DeleteObject(piece);
    return image;
}

// ---------------------------------------------------------------- pieces

TEST(TabPieces, PiecesCarryTheirColoursPaletteAtThePatternsPixels)
{
    struct Pixel {
        const char* name;
        int id;
        int x;
        int y;
        unsigned rgb;
    };
    const Pixel pixels[] = {
        {"blue top-left corner, light edge", 1101, 0, 0, 0x677BFF},
        {"blue top-left corner, index 12", 1101, 12, 0, 0x001EE4},
        {"blue top-left corner, last row", 1101, 13, 2, 0x0016A8},
        {"blue selected top-left corner, light top", 1110, 10, 0, 0x677BFF},
        {"blue selected left edge, index 10", 1111, 9, 1, 0x000630},
        {"orange unselected centre", 5105, 1, 1, 0xA42E00},
        {"orange selected centre", 5114, 0, 2, 0xD43B00},
        {"red bottom edge, black last row", 6106, 0, 2, 0x000000},
        {"green top-right corner", 3107, 0, 1, 0x088A00},
        {"yellow strip top, index 16", 17001, 1, 0, 0xECCF00},
        {"yellow strip middle", 17002, 0, 1, 0xF0D300},
        {"yellow strip bottom, index 25", 17003, 1, 1, 0x6E6100},
        {"cyan strip bottom, index 30", 12003, 7, 1, 0x000E0E},
    };
    for (const auto& p : pixels) {
        QImage piece = pieceImage(p.id);
        ASSERT_FALSE(piece.isNull()) << p.name;
        EXPECT_EQ(piece.pixel(p.x, p.y), rgb(p.rgb)) << p.name;
    }
    const int sizes[][3] = {{1101, 14, 3}, {1104, 2, 3}, {7118, 2, 3}, {11001, 12, 2}};
    for (const auto& s : sizes) {
        EXPECT_EQ(pieceImage(s[0]).width(), s[1]) << s[0];
        EXPECT_EQ(pieceImage(s[0]).height(), s[2]) << s[0];
    }
    for (int missing : {8101, 1119, 1100, 11004, 18001, 0}) {
        EXPECT_EQ(CreateTabPiece(missing), nullptr) << missing;
        EXPECT_EQ(DrawTabPiece(nullptr, missing, 0, 0, 1, 1), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND)) << missing;
    }
}

TEST(TabPieces, EachColourHasItsDarkAndLightPair)
{
    EXPECT_EQ(TabColours(ETC_ORANGE).dark, 0x002C53u);
    EXPECT_EQ(TabColours(ETC_ORANGE).light, 0x0070DDu);
    EXPECT_EQ(TabColours(ETC_BLUE).light, 0xFF4400u);
    EXPECT_EQ(TabColours(7).dark, 0u);
    EXPECT_EQ(TabColours(-1).light, 0u);
}

// ---------------------------------------------------------------- geometry

TEST(TabGeometry, PiecesCoverTheFaceWithFixedMargins)
{
    const auto places = TabPiecePlaces(100, 40);
    const int expected[9][5] = {
        {1, 0, 0, 14, 3},
        {2, 0, 3, 14, 34},
        {3, 0, 37, 14, 3},
        {4, 14, 0, 84, 3},
        {5, 14, 3, 84, 34},
        {6, 14, 37, 84, 3},
        {7, 98, 0, 2, 3},
        {8, 98, 3, 2, 34},
        {9, 98, 37, 2, 3},
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(places[i].piece, expected[i][0]);
        EXPECT_EQ(places[i].x, expected[i][1]) << "piece " << i + 1;
        EXPECT_EQ(places[i].y, expected[i][2]) << "piece " << i + 1;
        EXPECT_EQ(places[i].width, expected[i][3]) << "piece " << i + 1;
        EXPECT_EQ(places[i].height, expected[i][4]) << "piece " << i + 1;
    }
}

TEST(TabGeometry, CaptionLinesAreCentredOrRestOnTheBottomMarginBelowAPicture)
{
    // Two lines 30 and 20 pixels wide, 13 high, on a tab of 100 x 40.
    const std::vector<TabLine> lines = {{30, 13}, {20, 13}};
    struct Case {
        const char* name;
        bool picture;
        bool selected;
        TabPoint first;
        TabPoint second;
    };
    const Case cases[] = {
        {"centred block", false, false, {41, 7}, {46, 20}},
        {"selected: one pixel up and left", false, true, {40, 6}, {45, 19}},
        {"below a picture, the last line six pixels above the bottom", true, false, {41, 8}, {46, 21}},
    };
    for (const auto& c : cases) {
        const auto points = TabCaptionPositions(100, 40, lines, c.picture, c.selected);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].x, c.first.x) << c.name;
        EXPECT_EQ(points[0].y, c.first.y) << c.name;
        EXPECT_EQ(points[1].x, c.second.x) << c.name;
        EXPECT_EQ(points[1].y, c.second.y) << c.name;
    }
    TabPoint above = TabPicturePosition(100, 40, 32, 32, 26, false);
    EXPECT_EQ(above.x, 40);
    EXPECT_EQ(above.y, -9);
    TabPoint alone = TabPicturePosition(100, 60, 32, 32, 0, true);
    EXPECT_EQ(alone.x, 39);
    EXPECT_EQ(alone.y, 27 + 3 - 16 - 1);
}

// ---------------------------------------------------------------- the hosted tab

class ColorTab : public ::testing::Test {
protected:
    // Served from this program: the component's help file the test reads is this copy's.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(server::registerInProcess(reratabctrl::serverClasses(), reratabctrl::serverTypeLib()), S_OK);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    ComPtr<_ColorTab> place(LPCTSTR clsidOrProgId = "ReraTabCtrl.ColorTab", IPropertyBag* bag = nullptr)
    {
        auto site = ComObject<CControlSite>::make();
        site->SetAmbientDisplayName("ctbInstrument");
        CLSID clsid;
        EXPECT_EQ(CControlHost::ClassIdOf(clsidOrProgId, clsid), S_OK);
        EXPECT_EQ(site->CreateControl(clsid, m_parent.m_hWnd, CRect(10, 10, 110, 50), 5, true, bag), S_OK);
        site->SetPropertyChangedHandler([this](DISPID dispid) { m_notified.push_back(dispid); });
        m_window = site->GetControlHwnd();
        return comQuery<_ColorTab>(site->GetControlUnknown());
    }
    QImage shot() { return captureWindow(m_window); }

    CWnd m_parent;
    HWND m_window = nullptr;
    std::vector<DISPID> m_notified;
};

TEST_F(ColorTab, AQuickTapLeavesNoCapture)
{
    duve::testing::tap(m_window);
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ColorTab, ANewTabIsSelectedBlueAndShowsItsNameInWhite)
{
    auto tab = place("{1C17354E-5B0B-4FDC-849F-B31C36DC65AF}");
    ASSERT_TRUE(tab);
    VARIANT_BOOL selected = VARIANT_FALSE;
    tab->get_Selected(&selected);
    EXPECT_EQ(selected, VARIANT_TRUE);
    RERA_TAB_COLOR2 color = static_cast<RERA_TAB_COLOR2>(9);
    tab->get_Color(&color);
    EXPECT_EQ(static_cast<long>(color), ETC_BLUE);
    Bstr caption;
    tab->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "ctbInstrument");
    ULONG fore = 0;
    tab->get_ForeColor(&fore);
    EXPECT_EQ(fore, 0xFFFFFFu);
    tab->put_ForeColor(0xFFFFFF);
    QImage image = shot();
    EXPECT_GT(countColour(image, qRgb(255, 255, 255)), 10) << "the caption in white";
    EXPECT_EQ(countColour(image, oleRgb(TabColours(ETC_BLUE).light)), 0) << "no focus frame";
}

TEST_F(ColorTab, SelectionAndColourChooseThePieceSet)
{
    auto tab = place();
    Bstr none = Bstr::fromUtf8("");
    tab->put_Caption(none.get());
    struct Case {
        const char* name;
        bool selected;
        long color;
        unsigned centre;
        unsigned corner;
    };
    const Case cases[] = {
        {"selected blue", true, ETC_BLUE, 0x001DD6, 0x677BFF},
        {"unselected blue", false, ETC_BLUE, 0x0016A8, 0x677BFF},
        {"unselected orange", false, ETC_ORANGE, 0xA42E00, 0xFF8D61},
        {"selected yellow", true, ETC_YELLOW, 0x907E00, 0xF0D300},
    };
    for (const auto& c : cases) {
        tab->put_Selected(c.selected ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(tab->put_Color(static_cast<RERA_TAB_COLOR2>(c.color)), S_OK) << c.name;
        QImage image = shot();
        EXPECT_EQ(image.pixel(50, 20), rgb(c.centre)) << c.name;
        EXPECT_EQ(image.pixel(0, 0), rgb(c.corner)) << c.name;
        EXPECT_EQ(image.pixel(99, 20), rgb(0)) << c.name << ": the black right edge";
    }
    EXPECT_EQ(tab->put_Color(static_cast<RERA_TAB_COLOR2>(7)), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
    RERA_TAB_COLOR2 color{};
    tab->get_Color(&color);
    EXPECT_EQ(color, 7) << "stored, though it has no pieces";
}

TEST_F(ColorTab, TheFocusFrameShowsAtTheNextDrawWhileEnabled)
{
    auto tab = place();
    ::SetFocus(m_window);
    const QRgb light = oleRgb(TabColours(ETC_BLUE).light);
    const QRgb dark = oleRgb(TabColours(ETC_BLUE).dark);
    EXPECT_EQ(countColour(shot(), light), 0) << "focus alone draws nothing";
    Bstr none = Bstr::fromUtf8("");
    tab->put_Caption(none.get());
    QImage framed = shot();
    EXPECT_EQ(framed.pixel(50, 2), light);
    EXPECT_EQ(framed.pixel(14, 20), light);
    EXPECT_EQ(framed.pixel(50, 36), dark);
    EXPECT_EQ(framed.pixel(96, 20), dark);
    EXPECT_EQ(framed.pixel(50, 3), dark) << "the inner line";
    tab->put_Enabled(VARIANT_FALSE);
    EXPECT_EQ(countColour(shot(), light), 0) << "disabled: no frame";
}

TEST_F(ColorTab, ADisabledCaptionIsDrawnInTheColoursPair)
{
    auto tab = place();
    tab->put_Color(static_cast<RERA_TAB_COLOR2>(ETC_MAGENTA));
    Bstr text = Bstr::fromUtf8("Module");
    tab->put_Caption(text.get());
    const QRgb light = oleRgb(TabColours(ETC_MAGENTA).light);
    const QRgb dark = oleRgb(TabColours(ETC_MAGENTA).dark);
    EXPECT_EQ(countColour(shot(), dark), 0);
    EXPECT_EQ(countColour(shot(), light), 0);
    tab->put_Enabled(VARIANT_FALSE);
    QImage image = shot();
    EXPECT_GT(countColour(image, light), 5);
    EXPECT_GT(countColour(image, dark), 5);
    EXPECT_EQ(countColour(image, qRgb(255, 255, 255)), 0) << "no white caption";
}

TEST_F(ColorTab, ADisabledBitmapIsASilhouetteInTheDarkColour)
{
    auto tab = place();
    tab->put_Color(static_cast<RERA_TAB_COLOR2>(ETC_MAGENTA));
    tab->put_Caption(Bstr::fromUtf8("").get());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x)
            image.setPixel(x, y, qRgb(0, 200, 0));
    }
    tab->putref_Picture(PictureFromImage(image).get());
    const QRgb dark = oleRgb(TabColours(ETC_MAGENTA).dark);
    EXPECT_EQ(countColour(shot(), qRgb(0, 200, 0)), 144);
    tab->put_Enabled(VARIANT_FALSE);
    QImage disabled = shot();
    EXPECT_EQ(countColour(disabled, qRgb(0, 200, 0)), 0);
    EXPECT_EQ(countColour(disabled, dark), 144) << "the white background stays out of the silhouette";
}

TEST_F(ColorTab, SpaceAndEnterReleasedAreClicksAndKeysAndMouseAreReported)
{
    auto tab = place();
    std::vector<std::string> seen;
    auto sink = DispatchSink<__ColorTab>::create();
    const std::pair<DISPID, const char*> names[] = {{1, "Click"}, {3, "KeyDown"}, {4, "KeyPress"}, {5, "KeyUp"},
        {6, "MouseDown"}, {8, "MouseUp"}};
    for (auto [dispid, name] : names)
        sink->on(dispid, [&seen, name](const EventArgs&) { seen.push_back(name); });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(tab.get())->FindConnectionPoint(IID___ColorTab, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__ColorTab*>(sink.get()), &cookie), S_OK);

    ::SendMessageW(m_window, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(m_window, WM_KEYUP, VK_SPACE, 0);
    ::SendMessageW(m_window, WM_KEYUP, VK_RETURN, 0);
    ::SendMessageW(m_window, WM_CHAR, 'a', 0);
    ::SendMessageW(m_window, WM_KEYUP, 'A', 0);
    ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(seen, (std::vector<std::string>{"KeyDown", "Click", "Click", "KeyPress", "KeyUp", "MouseDown", "MouseUp",
                        "Click"}));
    point->Unadvise(cookie);
}

TEST_F(ColorTab, PropertiesRoundTripAndHelpIdIsNeitherNotifiedNorDrawn)
{
    auto tab = place();
    QImage before = shot();
    tab->put_HelpID(77);
    EXPECT_TRUE(m_notified.empty());
    EXPECT_EQ(shot(), before);
    tab->put_Selected(VARIANT_FALSE);
    tab->put_Color(static_cast<RERA_TAB_COLOR2>(ETC_MAGENTA));
    Bstr caption = Bstr::fromUtf8("Settings\r\nPage");
    tab->put_Caption(caption.get());
    Bstr help = Bstr::fromUtf8("duve.chm");
    tab->put_HelpFile(help.get());
    EXPECT_EQ(m_notified, (std::vector<DISPID>{0x68030001, 0x68030000, 0x68030003}));
    EXPECT_EQ(ReraTabObject::componentHelpFile(), u"duve.chm");

    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(tab.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"ForeColor"), 0u) << "defaults stay out";
    ReraTabObject::componentHelpFile().clear();
    auto copy = place("ReraTabCtrl.ColorTab", bag.get());
    VARIANT_BOOL selected = VARIANT_TRUE;
    copy->get_Selected(&selected);
    EXPECT_EQ(selected, VARIANT_FALSE);
    LONG helpId = 0;
    copy->get_HelpID(&helpId);
    EXPECT_EQ(helpId, 77);
    Bstr text;
    copy->get_Caption(text.put());
    EXPECT_EQ(text.utf8(), "Settings\r\nPage");
    EXPECT_EQ(ReraTabObject::componentHelpFile(), u"duve.chm") << "a loaded tab hands its help file on";
    EXPECT_EQ(shot().pixel(20, 20), rgb(TabPaletteColour(ETC_MAGENTA, 5))) << "drawn after loading";
}

TEST_F(ColorTab, TheStockFontAndColourPagesApplyToTheTab)
{
    auto tab = place();
    CPropertyFrame frame;
    IUnknown* objects[] = {tab.get()};
    const CLSID pages[] = {CLSID_StockFontPage, CLSID_StockColorPage};
    ASSERT_EQ(frame.Create(m_parent.m_hWnd, "Tab Properties", objects, pages), S_OK);
    ASSERT_EQ(frame.GetPageCount(), 2);
    // The pages are the frame's children with fields: the font page has the Bold box.
    HWND font = nullptr;
    HWND colours = nullptr;
    for (HWND child = ::GetWindow(frame.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, static_cast<int>(CStockFontPage::kBold)))
            font = child;
        else if (::GetDlgItem(child, static_cast<int>(CStockColorPage::kForeColor)))
            colours = child;
    }
    ASSERT_NE(font, nullptr);
    ASSERT_NE(colours, nullptr);
    ::SetDlgItemTextW(font, static_cast<int>(CStockFontPage::kSize), u"14");
    ::SendMessageW(font, WM_COMMAND, MAKEWPARAM(CStockFontPage::kSize, EN_CHANGE), 0);
    EXPECT_TRUE(frame.IsApplyEnabled());

    frame.SetActivePage(1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(colours, static_cast<int>(CStockColorPage::kBackColor))))
        << "a tab has no BackColor";
    ::SetDlgItemTextW(colours, static_cast<int>(CStockColorPage::kForeColor), u"0x0000FF");
    ::SendMessageW(colours, WM_COMMAND, MAKEWPARAM(CStockColorPage::kForeColor, EN_CHANGE), 0);
    EXPECT_EQ(frame.ApplyNow(), S_OK);

    ComPtr<IFontDisp> applied;
    tab->get_Font(applied.put());
    double size = 0;
    applied->get_Size(&size);
    EXPECT_EQ(size, 14);
    ULONG fore = 0;
    tab->get_ForeColor(&fore);
    EXPECT_EQ(fore, 0x0000FFu);
    EXPECT_FALSE(frame.IsApplyEnabled());

    ::SetDlgItemTextW(colours, static_cast<int>(CStockColorPage::kForeColor), u"red");
    ::SendMessageW(colours, WM_COMMAND, MAKEWPARAM(CStockColorPage::kForeColor, EN_CHANGE), 0);
    EXPECT_EQ(frame.ApplyNow(), CTL_E_INVALIDPROPERTYVALUE) << "not a number";
}

TEST_F(ColorTab, ThePicturePageLoadsAnImageFileIntoThePictureProperty)
{
    auto tab = place();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("logo.png");
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(logo.save(path));
    CPropertyFrame frame;
    IUnknown* objects[] = {tab.get()};
    const CLSID pages[] = {CLSID_StockPicturePage};
    ASSERT_EQ(frame.Create(m_parent.m_hWnd, "Tab Properties", objects, pages), S_OK);
    HWND page = nullptr;
    for (HWND child = ::GetWindow(frame.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, static_cast<int>(CStockPicturePage::kFile)))
            page = child;
    }
    ASSERT_NE(page, nullptr);
    HWND combo = ::GetDlgItem(page, static_cast<int>(CStockPicturePage::kProperty));
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 1) << "the picture, not the font";
    auto choose = [&](const std::u16string& file) {
        ::SetDlgItemTextW(page, static_cast<int>(CStockPicturePage::kFile), file.c_str());
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(CStockPicturePage::kFile, EN_CHANGE), 0);
        return frame.ApplyNow();
    };
    ASSERT_EQ(choose(path.toStdU16String()), S_OK);
    ComPtr<IPictureDisp> picture;
    tab->get_Picture(picture.put());
    EXPECT_EQ(PictureSizeInPixels(picture.get()).cx, 8);
    EXPECT_EQ(choose(u"/no/such/file.png"), CTL_E_INVALIDPROPERTYVALUE);
    ASSERT_EQ(choose(u""), S_OK);
    tab->get_Picture(picture.put());
    EXPECT_FALSE(picture) << "an empty file name clears the picture";
}

// ---------------------------------------------------------------- the strip

TEST_F(ColorTab, TheStripBecomesTwelvePixelsWideInItsColour)
{
    auto site = ComObject<CControlSite>::make();
    ASSERT_EQ(site->CreateControl(CLSID_VertTabFrame, m_parent.m_hWnd, CRect(0, 0, 57, 75), 6, true), S_OK);
    auto strip = comQuery<_VertTabFrame>(site->GetControlUnknown());
    ASSERT_EQ(strip->put_Color(ETC_YELLOW), S_OK);
    CRect rect;
    ::GetClientRect(site->GetControlHwnd(), &rect);
    EXPECT_EQ(rect.Width(), 12);
    EXPECT_EQ(rect.Height(), 75);
    QImage image = captureWindow(site->GetControlHwnd());
    EXPECT_EQ(image.pixel(1, 0), rgb(0xECCF00));
    EXPECT_EQ(image.pixel(1, 40), rgb(0xB09B00));
    EXPECT_EQ(image.pixel(1, 74), rgb(0x6E6100));
    EXPECT_EQ(strip->put_Color(static_cast<RERA_TAB_COLOR>(8)), HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
}

} // namespace
