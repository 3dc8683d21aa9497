/*
 * Checks the battery control on two levels: first the layout, fill and colour functions with fixed
 * pixel numbers, then a live control hosted in a popup window. The fixture's host() creates a
 * control from its name and keeps its window in m_window, which shot() and the sent messages use,
 * so they act on the control hosted last. layoutOf() repeats the text measurements with the
 * control's own font and feeds them to BatteryLayout::compute, which tells the drawing tests the
 * pixels to look at.
 */
#include "controls/ReraBattery/BatteryLayout.h"
#include "controls/ReraBattery/CReraBattery.h"
#include "controls/ReraBattery/ReraBattery.h"

#include "controls/ReraBattery/ReraBatteryDispids.h"
#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;
using duve::testing::MemoryBag;

// ---------------------------------------------------------------- geometry

TEST(BatteryGeometry, SegmentsStartAfterTheIconAndSplitTheRoomLeftOfTheText)
{
    // 120 x 20 pixels, 16-pixel icons, "100%" 24 pixels wide.
    auto layout = BatteryLayout::compute(120, 20, 16, 16, 24, 18, 13);
    // The icon takes 16 + 5 = 21 pixels. Room is reserved for the widest text, "100%" (24), not
    // for the current one (18), so the segments do not shift as the value changes.
    EXPECT_EQ(layout.segmentsLeft, 21) << "the icon's width and 5";
    EXPECT_EQ(layout.pitch, 7) << "(120 - 21 - 24 - 5) / 10";
    EXPECT_EQ(layout.iconY, 2);
    // The tenth box starts nine pitches after the first, 21 + 9 * 7 = 84. Both boxes end at left +
    // pitch - 2 = left + 5, which leaves one blank column before the next box at left + 7.
    const BatteryLayout::Box first{21, 3, 26, 16};
    const BatteryLayout::Box last{84, 3, 89, 16};
    EXPECT_EQ(layout.segments[0].left, first.left);
    EXPECT_EQ(layout.segments[0].right, first.right);
    EXPECT_EQ(layout.segments[0].bottom, first.bottom);
    EXPECT_EQ(layout.segments[9].left, last.left);
    EXPECT_EQ(layout.segments[9].right, last.right);
    // The text is right-aligned by its own width: 120 - 18 - 5 = 97. Its top is half the control
    // less half the text height and one more pixel, 20 / 2 - 13 / 2 - 1 = 3 in integer division.
    EXPECT_EQ(layout.textX, 120 - 18 - 5);
    EXPECT_EQ(layout.textY, 10 - 6 - 1);
    // 40 - 21 - 24 - 5 leaves -10, so the pitch is -1: too little room is reported as a negative
    // pitch and not clamped to zero.
    auto narrow = BatteryLayout::compute(40, 20, 16, 16, 24, 18, 13);
    EXPECT_EQ(narrow.pitch, -1) << "no room: the division drops the fraction toward zero";
}

TEST(BatteryGeometry, ValuesFillSegmentsRedYellowGreen)
{
    // The count is the value divided by ten, rounded up: 1 already fills one box, 10 still one, 11
    // two and 35 four. The pairs sit on both sides of the tens, so a change of rounding shows.
    const std::pair<LONG, int> fills[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {35, 4}, {41, 5}, {99, 10}, {100, 10}};
    for (auto [value, segments] : fills)
        EXPECT_EQ(BatteryFilledSegments(value), segments) << "value " << value;
    // The colour depends on the segment's index and not on the charge: 0 and 1 are red, 2 and 3
    // yellow, and green starts at 4.
    EXPECT_EQ(BatterySegmentColor(0), RGB(255, 0, 0));
    EXPECT_EQ(BatterySegmentColor(1), RGB(255, 0, 0));
    EXPECT_EQ(BatterySegmentColor(2), RGB(255, 255, 0));
    EXPECT_EQ(BatterySegmentColor(3), RGB(255, 255, 0));
    EXPECT_EQ(BatterySegmentColor(4), RGB(0, 255, 0));
    EXPECT_EQ(BatterySegmentColor(9), RGB(0, 255, 0));
}

// ---------------------------------------------------------------- the hosted control

class Battery : public ::testing::Test {
protected:
    // The built server is registered once for the whole suite, before the first control is created
    // by name.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ReraBattery"}); }
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, as each hosted control needs this
        // parent.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
    }
    // Destroying the parent destroys its child windows too, so the tests do not close their
    // controls one by one.
    void TearDown() override { m_parent.DestroyWindow(); }

    // Returns null when no window was created. The check on hr is not fatal, so callers assert on
    // the pointer before they use it. A second call replaces m_window, while the earlier control
    // stays under the same parent.
    ComPtr<_ReraBattery> host(LPCTSTR name, const CRect& rect, IPropertyBag* bag = nullptr)
    {
        // Starts as a failure, so a creation that never writes the result is noticed.
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, rect, 10, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return m_window ? comQuery<_ReraBattery>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }

    // Pixels of the control's window, and the layout it draws with.
    QImage shot() { return captureWindow(m_window); }
    BatteryLayout layoutOf(_ReraBattery* battery, const CRect& rect)
    {
        // Text widths depend on the font, so the control's own font is measured on a screen device
        // context. Three sizes are needed: "100%" for the room kept free, the current text for its
        // x position and the digits alone for the height.
        ComPtr<IFontDisp> font;
        battery->get_Font(font.put());
        HFONT handle = CreateFontFromDisp(font.get());
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, handle);
        LONG value = 0;
        battery->get_Value(&value);
        std::u16string digits = utf8ToUtf16(std::to_string(value));
        std::u16string text = digits + u"%";
        SIZE full{};
        SIZE textSize{};
        SIZE digitsSize{};
        GetTextExtentPoint32W(dc, u"100%", 4, &full);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
        GetTextExtentPoint32W(dc, digits.c_str(), static_cast<int>(digits.size()), &digitsSize);
        // The old font goes back first: a GDI object must not be deleted while a device context
        // still has it selected.
        SelectObject(dc, old);
        DeleteObject(handle);
        ReleaseDC(nullptr, dc);
        return BatteryLayout::compute(rect.Width(), rect.Height(), 16, 16, full.cx, textSize.cx, digitsSize.cy);
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(Battery, AQuickTapLeavesNoCapture)
{
    duve::testing::tap(m_window);
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Battery, CreatedByClassIdAndProgIdWithTheDefaultsOfANewInstance)
{
    auto byProgId = host("prjReraBattery.ReraBattery", CRect(0, 0, 150, 20));
    ASSERT_TRUE(byProgId);
    auto byClassId = host("{68B67DB9-9DC1-4247-A9DB-52A00929938E}", CRect(0, 25, 150, 45));
    ASSERT_TRUE(byClassId);
    // The numbers and flags hold something other than the expected result before each getter runs,
    // so a getter that returns without writing fails the check.
    LONG value = 0;
    byClassId->get_Value(&value);
    EXPECT_EQ(value, 100);
    ULONG colour = 0;
    byClassId->get_BackColor(&colour);
    // Both default colours carry 0x80 in the high byte, the OLE mark for a system colour index, so
    // they follow the user's colour scheme.
    EXPECT_EQ(colour, 0x8000000Fu);
    byClassId->get_ForeColor(&colour);
    EXPECT_EQ(colour, 0x80000012u);
    VARIANT_BOOL flag = VARIANT_TRUE;
    byClassId->get_Plugged(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    byClassId->get_Enabled(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    ComPtr<IFontDisp> font;
    ASSERT_EQ(byClassId->get_Font(font.put()), S_OK);
    EXPECT_TRUE(font) << "the container's ambient font";
    ComPtr<IDispatch> active;
    // Having no active control is a normal answer: S_OK with a null pointer, not an error.
    EXPECT_EQ(byClassId->get_ActiveControl(active.put()), S_OK);
    EXPECT_FALSE(active);
}

TEST_F(Battery, ValueIsClampedAndEveryPutNotifiesByDispatchId)
{
    auto battery = host("prjReraBattery.ReraBattery", CRect(0, 0, 150, 20));
    ASSERT_TRUE(battery);
    std::vector<DISPID> changes;
    CControlHost::GetSite(m_window)->SetPropertyChangedHandler([&](DISPID id) { changes.push_back(id); });
    // Pairs of the value put and the value stored. 150 is stored as 100, which the control already
    // held, and yet that put notifies as well.
    const std::pair<LONG, LONG> puts[] = {{150, 100}, {-5, 0}, {35, 35}};
    for (auto [put, stored] : puts) {
        EXPECT_EQ(battery->put_Value(put), S_OK);
        LONG value = -1;
        battery->get_Value(&value);
        EXPECT_EQ(value, stored) << "put " << put;
    }
    battery->put_Plugged(VARIANT_TRUE);
    battery->put_BorderSunken(VARIANT_TRUE);
    battery->put_Enabled(VARIANT_FALSE);
    battery->put_BackColor(RGB(1, 2, 3));
    battery->put_ForeColor(RGB(4, 5, 6));
    // The ids come in the order of the puts: Value three times, then Plugged, BorderSunken,
    // Enabled, BackColor and ForeColor.
    EXPECT_EQ(changes, (std::vector<DISPID>{0x68030005, 0x68030005, 0x68030005, 0x68030004, 0x68030000, 0x68030003,
                           0x68030006, 0x68030002}));
    // Null is an invalid font here, so a caller cannot use it to return to the ambient font.
    EXPECT_EQ(battery->putref_Font(nullptr), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_FALSE(::IsWindowEnabled(m_window)) << "a disabled indicator takes no input";
}

TEST_F(Battery, PropertiesRoundTripThroughABagAndAStoredValueIsClampedOnLoad)
{
    auto battery = host("prjReraBattery.ReraBattery", CRect(0, 0, 150, 20));
    ASSERT_TRUE(battery);
    battery->put_Value(40);
    battery->put_Plugged(VARIANT_TRUE);
    battery->put_BorderSunken(VARIANT_TRUE);
    battery->put_ForeColor(RGB(0, 0, 128));
    auto bag = ComObject<MemoryBag>::make();
    // The last TRUE asks for all properties, but those equal to their defaults still stay out of
    // the bag, as the counts below show.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(battery.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"BackColor"), 0u) << "a value equal to its default is not written";
    EXPECT_EQ(bag->m_values.count(u"Enabled"), 0u);
    EXPECT_EQ(bag->m_values.count(u"Value"), 1u);

    // A new control would start with 100 and no border, so the 40 and the sunken border read below
    // must come from the bag.
    auto copy = host("prjReraBattery.ReraBattery", CRect(0, 25, 150, 45), bag.get());
    ASSERT_TRUE(copy);
    LONG value = 0;
    copy->get_Value(&value);
    EXPECT_EQ(value, 40);
    VARIANT_BOOL flag = VARIANT_FALSE;
    copy->get_BorderSunken(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    ULONG colour = 0;
    copy->get_ForeColor(&colour);
    EXPECT_EQ(colour, RGB(0, 0, 128));

    // The same bag is used again with only Value overwritten. A bag can hold numbers that
    // put_Value would never store, so loading has to keep the range 0 to 100 as well.
    bag->putLong(u"Value", 150);
    auto overfull = host("prjReraBattery.ReraBattery", CRect(0, 25, 150, 45), bag.get());
    overfull->get_Value(&value);
    EXPECT_EQ(value, 100) << "a stored value beyond 100 would fill segments past the boxes";
    bag->putLong(u"Value", -5);
    auto negative = host("prjReraBattery.ReraBattery", CRect(0, 25, 150, 45), bag.get());
    negative->get_Value(&value);
    EXPECT_EQ(value, 0);
}

// A value to draw and how many segments, counted from the left, must be coloured for it.
struct PixelCase {
    const char* name;
    LONG value;
    int filled;
};

TEST_F(Battery, SegmentsAreDrawnAsTheLayoutSays)
{
    const CRect rect(0, 0, 180, 24);
    auto battery = host("prjReraBattery.ReraBattery", rect);
    ASSERT_TRUE(battery);
    // White is neither the outline's colour nor a segment's, so empty boxes and gaps can be told
    // from drawn pixels.
    battery->put_BackColor(RGB(255, 255, 255));
    const PixelCase cases[] = {{"empty", 0, 0}, {"one red", 5, 1}, {"two red, two yellow", 35, 4},
        {"the fifth green", 41, 5}, {"full", 100, 10}};
    for (const auto& c : cases) {
        battery->put_Value(c.value);
        QImage image = shot();
        ASSERT_FALSE(image.isNull());
        auto layout = layoutOf(battery.get(), rect);
        // The probes below need this pitch. A box ends at left + pitch - 2, so with a pitch of 3
        // the pixel at left + 1 would be the right outline and not the inside.
        ASSERT_GT(layout.pitch, 3);
        for (int i = 0; i < 10; ++i) {
            const auto& box = layout.segments[static_cast<std::size_t>(i)];
            EXPECT_EQ(image.pixel(box.left, box.top), qRgb(0, 0, 0)) << c.name << ", outline of segment " << i;
            EXPECT_EQ(image.pixel(box.right, box.bottom), qRgb(0, 0, 0)) << c.name << ", outline of segment " << i;
            QRgb inside = image.pixel(box.left + 1, box.top + 1);
            // Segment i is filled when i is below the count. For 35 the count is 4, so segments 0
            // to 3 are coloured and 4 to 9 show the back colour.
            QRgb expected = i < c.filled ? rgbOf(BatterySegmentColor(i)) : qRgb(255, 255, 255);
            EXPECT_EQ(inside, expected) << c.name << ", inside segment " << i;
            EXPECT_EQ(image.pixel(box.right + 1, box.top + 2), qRgb(255, 255, 255)) << c.name << ", gap after " << i;
        }
    }
}

TEST_F(Battery, TheBorderThePlugAndTheGreyTextOfADisabledIndicator)
{
    const CRect rect(0, 0, 180, 24);
    auto battery = host("prjReraBattery.ReraBattery", rect);
    ASSERT_TRUE(battery);
    battery->put_BackColor(RGB(255, 255, 255));
    battery->put_ForeColor(RGB(0, 0, 255));
    QImage plain = shot();
    battery->put_BorderSunken(VARIANT_TRUE);
    QImage bordered = shot();
    // The probes lie away from the corners of the 180 by 24 control. Row 0 and column 0 take the
    // shadow colour, row 23 and column 179 the highlight, which together give the sunken look.
    EXPECT_EQ(plain.pixel(50, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bordered.pixel(50, 0), rgbOf(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(bordered.pixel(0, 10), rgbOf(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(bordered.pixel(50, 23), rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(bordered.pixel(179, 10), rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)));

    auto layout = layoutOf(battery.get(), rect);
    battery->put_Plugged(VARIANT_TRUE);
    QImage plugged = shot();
    auto pluggedLayout = layoutOf(battery.get(), rect);
    EXPECT_EQ(pluggedLayout.segmentsLeft, layout.segmentsLeft) << "the segments stay where they are";
    bool iconChanged = false;
    // A 16-pixel icon centred in 24 pixels starts at row 4, so rows 4 to 19 are compared. Both
    // images have the border, so a difference here comes from Plugged.
    for (int y = 4; y < 20 && !iconChanged; ++y)
        for (int x = 2; x < 18 && !iconChanged; ++x)
            iconChanged = plugged.pixel(x, y) != bordered.pixel(x, y);
    EXPECT_TRUE(iconChanged) << "the plug replaces the battery";

    // Looks for an exact colour from column fromX to the right edge. Starting at textX keeps the
    // icon and the segments out of the search.
    auto hasColour = [](const QImage& image, QRgb colour, int fromX) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    // The blue text must be found while the control is enabled, or its absence afterwards would
    // prove nothing.
    EXPECT_TRUE(hasColour(plugged, qRgb(0, 0, 255), layout.textX));
    battery->put_Enabled(VARIANT_FALSE);
    battery->Refresh();
    QImage grey = shot();
    EXPECT_FALSE(hasColour(grey, qRgb(0, 0, 255), layout.textX)) << "a disabled indicator writes in grey";
    EXPECT_TRUE(hasColour(grey, rgbOf(GetSysColor(COLOR_BTNSHADOW)), layout.textX));
}

TEST_F(Battery, MouseAndKeysRaiseTheirEventsInOrder)
{
    auto battery = host("prjReraBattery.ReraBattery", CRect(0, 0, 150, 20));
    ASSERT_TRUE(battery);
    std::vector<std::string> events;
    auto sink = DispatchSink<__ReraBattery>::create();
    sink->on(dispid::__ReraBattery::Click, [&](const EventArgs&) { events.push_back("Click"); });
    sink->on(dispid::__ReraBattery::DblClick, [&](const EventArgs&) { events.push_back("DblClick"); });
    sink->on(dispid::__ReraBattery::KeyDown,
        [&](const EventArgs& a) { events.push_back("KeyDown " + std::to_string(a.toLong(0))); });
    sink->on(dispid::__ReraBattery::KeyPress,
        [&](const EventArgs& a) { events.push_back("KeyPress " + std::to_string(a.toLong(0))); });
    sink->on(dispid::__ReraBattery::KeyUp,
        [&](const EventArgs& a) { events.push_back("KeyUp " + std::to_string(a.toLong(0))); });
    // Records arguments 0, 2 and 3, the button and the position, the latter cut to whole numbers
    // for an exact text comparison. The name is captured by value because the returned handler
    // outlives this call.
    auto mouse = [&](const char* name) {
        return [&events, name](const EventArgs& a) {
            events.push_back(std::string(name) + " " + std::to_string(a.toLong(0)) + " " +
                std::to_string(static_cast<int>(a.toDouble(2))) + "," + std::to_string(static_cast<int>(a.toDouble(3))));
        };
    };
    sink->on(dispid::__ReraBattery::MouseDown, mouse("MouseDown"));
    sink->on(dispid::__ReraBattery::MouseMove, mouse("MouseMove"));
    sink->on(dispid::__ReraBattery::MouseUp, mouse("MouseUp"));
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(battery.get())->FindConnectionPoint(IID___ReraBattery, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__ReraBattery*>(sink.get()), &cookie), S_OK);

    // The messages below are sent and not posted, so each has been handled when its call returns
    // and the list is complete at the comparison.
    battery->Refresh();
    ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    ::SendMessageW(m_window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 6));
    ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(12, 6));
    ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(400, 6));
    ::SendMessageW(m_window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    ::SendMessageW(m_window, WM_KEYDOWN, 'A', 0);
    ::SendMessageW(m_window, WM_CHAR, 'a', 0);
    ::SendMessageW(m_window, WM_KEYUP, 'A', 0);
    // The first release gives MouseUp and then Click. The second, at x = 400, lies beyond the
    // 150-pixel control and gives MouseUp alone. The double-click message adds neither MouseDown
    // nor Click. KeyDown and KeyUp carry the key code of A, 65, and KeyPress the character a, 97.
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 10,5", "MouseMove 1 12,6", "MouseUp 1 12,6", "Click",
                          "MouseDown 1 10,5", "MouseUp 1 400,6", "DblClick", "KeyDown 65", "KeyPress 97",
                          "KeyUp 65"}))
        << "positions in pixels, the indicator's scale; a release outside is no click";
    // The handlers write to the local events vector, and the control's window lives on until
    // TearDown. Disconnecting here keeps a late event from reaching a vector that is gone.
    point->Unadvise(cookie);
}

} // namespace
