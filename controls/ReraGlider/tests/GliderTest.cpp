/*
 * Checks the slider in two layers: first the position arithmetic as plain functions, then the
 * hosted control through COM calls and mouse messages sent straight to its thumb window. Hosted
 * tests create the control 200 pixels high with a thumb of 50, which leaves 150 pixels of travel,
 * so thumb positions in pixels translate easily into values. Events and property notifications are
 * collected in vectors and compared as whole sequences, so an extra, absent or misplaced one fails
 * the test.
 */
#include "controls/ReraGlider/CGlider.h"
#include "controls/ReraGlider/GliderGeometry.h"
#include "controls/ReraGlider/ReraGlider.h"

#include "controls/ReraGlider/ReraGliderDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using duve::testing::captureWindow;
using duve::testing::rgbOf;
using duve::testing::MemoryBag;
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();

// ---------------------------------------------------------------- arithmetic

struct TopCase {
    const char* name;
    LONG value;
    LONG min;
    LONG max;
    LONG top;
};

TEST(GliderArithmetic, ThumbTopForAValue)
{
    // A surface of 3000 twips and a thumb of 750: 2250 twips of travel.
    const TopCase cases[] = {
        {"middle", 50, 0, 100, 1125},
        {"max at the top", 100, 0, 100, 0},
        {"min at the bottom", 0, 0, 100, 2250},
        {"a value beyond max lies above the top", 150, 0, 100, -1125},
        {"negative range", -5, -10, 0, 1125},
        {"no range: the bottom", 7, 7, 7, 2250},
    };
    for (const auto& c : cases) {
        auto top = GliderGeometry::thumbTop(3000, 750, c.value, c.min, c.max);
        ASSERT_TRUE(top) << c.name;
        EXPECT_EQ(*top, c.top) << c.name;
    }
    EXPECT_FALSE(GliderGeometry::thumbTop(3000, 750, kLongMin, 1, 100)) << "value - min overflows";
    EXPECT_FALSE(GliderGeometry::thumbTop(3000, 750, 0, kLongMin, kLongMax)) << "max - min overflows";
    // With equal heights the travel is 0, so each value in the range gives the same top. This is a
    // valid result, unlike the overflows above.
    auto flat = GliderGeometry::thumbTop(750, 750, 50, 0, 100);
    ASSERT_TRUE(flat);
    EXPECT_EQ(*flat, 0) << "no travel";
}

TEST(GliderArithmetic, DraggedThumbAndItsValue)
{
    EXPECT_EQ(GliderGeometry::draggedTop(1000, 300, 3000, 750), 1300);
    // 2000 + 900 = 2900 is cut to the travel of 3000 - 750 = 2250, so the thumb's lower edge rests
    // on the surface's bottom.
    EXPECT_EQ(GliderGeometry::draggedTop(2000, 900, 3000, 750), 2250) << "held at the bottom";
    EXPECT_EQ(GliderGeometry::draggedTop(100, -900, 3000, 750), 0) << "held at the top";
    EXPECT_EQ(GliderGeometry::valueAt(0, 3000, 750, 0, 100), 100);
    EXPECT_EQ(GliderGeometry::valueAt(2250, 3000, 750, 0, 100), 0);
    EXPECT_EQ(GliderGeometry::valueAt(1125, 3000, 750, 0, 100), 50);
    EXPECT_EQ(GliderGeometry::valueAt(1125, 3000, 750, 0, 99), 50) << "49.5 rounds to the even 50";
    EXPECT_EQ(GliderGeometry::valueAt(0, 750, 750, 3, 100), 3) << "no travel reads min";
    // Here the travel is -50, which must take the same path as 0; dividing by it would give a
    // value for a thumb that cannot move.
    EXPECT_EQ(GliderGeometry::valueAt(0, 700, 750, 3, 100), 3) << "a thumb taller than the surface reads min";
}

// ---------------------------------------------------------------- the hosted control

class Glider : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ReraGlider"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 200, 240, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Places a control of 100 by 200 pixels and keeps its window in m_window. A second call
    // replaces that handle, so thumb() and thumbTop() refer to the control hosted last; earlier
    // ones stay children of m_parent until TearDown destroys it.
    ComPtr<_Glider> host(LPCTSTR name, IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(10, 10, 110, 210), 10, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return m_window ? comQuery<_Glider>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }
    // The thumb is found as a child window by the ID the control creates it with, 1.
    HWND thumb() const { return ::GetDlgItem(m_window, 1); }
    // Pixels from the control's top edge to the thumb's. Both rectangles are in screen
    // coordinates, so the position of the parent cancels out.
    int thumbTop() const
    {
        RECT thumbRect{};
        RECT controlRect{};
        ::GetWindowRect(thumb(), &thumbRect);
        ::GetWindowRect(m_window, &controlRect);
        return thumbRect.top - controlRect.top;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(Glider, CreatedByClassIdAndProgIdTakesItsThumbsWidthAndPlacesTheThumb)
{
    ASSERT_TRUE(host("{58ACC9FF-5482-4E4C-BAE6-8A751CD84014}"));
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    // Starts at values that differ from the expected defaults, so a getter that writes nothing is
    // noticed.
    LONG value = -1;
    LONG max = 0;
    LONG min = -1;
    glider->get_Value(&value);
    glider->get_Max(&max);
    glider->get_Min(&min);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(max, 100);
    EXPECT_EQ(min, 0);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.right, 43) << "the surface is as wide as the thumb, 645 twips";
    EXPECT_EQ(client.bottom, 200);
    ASSERT_NE(thumb(), nullptr);
    EXPECT_EQ(thumbTop(), 150) << "value 0 at the bottom of 150 pixels of travel";
    glider->put_Value(50);
    // Value 50 is halfway: 0.5 * 150 pixels of travel = 75.
    EXPECT_EQ(thumbTop(), 75);
    glider->put_Value(100);
    EXPECT_EQ(thumbTop(), 0);
}

TEST_F(Glider, ValueMaxAndMinKeepTheirOrder)
{
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    std::vector<DISPID> changes;
    // Connected only now, so notifications from creating the control are not in the list.
    CControlHost::GetSite(m_window)->SetPropertyChangedHandler([&](DISPID id) { changes.push_back(id); });
    LONG value = 0;
    glider->put_Value(250);
    glider->get_Value(&value);
    EXPECT_EQ(value, 100);
    glider->put_Value(-3);
    glider->get_Value(&value);
    EXPECT_EQ(value, 0);
    glider->put_Max(-10);
    glider->get_Max(&value);
    EXPECT_EQ(value, 1) << "below min: min + 1";
    glider->put_Max(100);
    glider->put_Min(200);
    glider->get_Min(&value);
    EXPECT_EQ(value, 99) << "above max: max - 1";
    // One notification for each put, in call order: Value twice, Max twice, Min once. A put whose
    // argument was corrected is announced like any other.
    EXPECT_EQ(changes, (std::vector<DISPID>{0x68030003, 0x68030003, 0x68030001, 0x68030001, 0x68030000}));

    // Max has to go up first: with Max still at 100, put_Min would settle for 99. Min may equal
    // Max, so both end at the largest LONG. Below, the order is reversed for the same reason, Min
    // going down before Max.
    glider->put_Max(kLongMax);
    glider->put_Min(kLongMax);
    EXPECT_EQ(glider->put_Max(0), CTL_E_OVERFLOW) << "min + 1 overflows";
    glider->get_Max(&value);
    EXPECT_EQ(value, kLongMax) << "a failed put changes nothing";
    glider->put_Min(kLongMin);
    glider->put_Max(kLongMin);
    EXPECT_EQ(glider->put_Min(0), CTL_E_OVERFLOW) << "max - 1 overflows";
}

TEST_F(Glider, NoRangeOrNoTravelNeverDividesByZero)
{
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    glider->put_Min(40);
    // Max equal to Min is accepted as it stands; only a Max below Min is moved to Min + 1. That
    // makes an empty range reachable through the properties.
    glider->put_Max(40);
    LONG value = 0;
    glider->get_Max(&value);
    ASSERT_EQ(value, 40);
    EXPECT_EQ(glider->put_Value(40), S_OK);
    EXPECT_EQ(thumbTop(), 150) << "the thumb at the bottom";
    ::SendMessageW(thumb(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    ::SendMessageW(thumb(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 0));
    ::SendMessageW(thumb(), WM_LBUTTONUP, 0, MAKELPARAM(5, 0));
    // The drag did move the thumb up by 10 pixels, but with a range of 0 each position reads as
    // 40.
    glider->get_Value(&value);
    EXPECT_EQ(value, 40);

    // The range is real again, and now the height of 50 pixels equals the thumb's, so the travel
    // is 0. The resize reaches the layout through WM_SIZE.
    glider->put_Max(100);
    ::MoveWindow(m_window, 10, 10, 43, 50, TRUE);
    EXPECT_EQ(thumbTop(), 0) << "no travel";
    ::SendMessageW(thumb(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    ::SendMessageW(thumb(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 30));
    ::SendMessageW(thumb(), WM_LBUTTONUP, 0, MAKELPARAM(5, 30));
    glider->get_Value(&value);
    EXPECT_EQ(value, 40) << "min";
}

TEST_F(Glider, DraggingRaisesValueIsChangingPerMoveAndValueChangedOnRelease)
{
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    glider->put_Value(50);
    std::vector<std::string> events;
    auto sink = DispatchSink<__Glider>::create();
    sink->on(dispid::__Glider::ValueChanged, [&](const EventArgs&) { events.push_back("ValueChanged"); });
    // Reads the value from inside the handler, which shows that the control stores the new value
    // before it raises the event.
    sink->on(dispid::__Glider::ValueIsChanging, [&](const EventArgs&) {
        LONG value = 0;
        glider->get_Value(&value);
        events.push_back("ValueIsChanging " + std::to_string(value));
    });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(glider.get())->FindConnectionPoint(IID___Glider, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__Glider*>(sink.get()), &cookie), S_OK);

    ::SendMessageW(thumb(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 40));
    EXPECT_TRUE(events.empty()) << "a move without a button does nothing";
    ::SendMessageW(thumb(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    ::SendMessageW(thumb(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 40));
    // Value 50 put the thumb at 75. It was grabbed at 10 and the mouse is at 40, so it moves 30
    // pixels to 105, and 1 - 105 / 150 = 0.3 gives the value 30.
    EXPECT_EQ(thumbTop(), 105);
    ::SendMessageW(thumb(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 200));
    // The mouse asks for 190 pixels more, to 295; the thumb stops at 150, which is value 0.
    EXPECT_EQ(thumbTop(), 150) << "held at the bottom";
    ::SendMessageW(thumb(), WM_LBUTTONUP, 0, MAKELPARAM(5, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"ValueIsChanging 30", "ValueIsChanging 0", "ValueChanged"}));
    // The handlers refer to the local events vector and glider, so the sink is disconnected while
    // both still exist.
    point->Unadvise(cookie);
}

TEST_F(Glider, DisablingSwapsTheThumbAndForeColorKeepsWhatTheUserSet)
{
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    glider->put_ForeColor(RGB(12, 34, 56));
    glider->Refresh();
    QImage enabled = captureWindow(m_window);
    ULONG colour = 0;
    glider->get_ForeColor(&colour);
    EXPECT_EQ(colour, RGB(12, 34, 56)) << "drawing the groove leaves ForeColor alone";

    ASSERT_FALSE(enabled.isNull());
    // The thumb stands at the bottom for value 0. Its marks are therefore looked up relative to
    // its top, and row 10 further down shows the groove uncovered.
    const int top = thumbTop();
    EXPECT_EQ(enabled.pixel(10, top + 24), qRgb(0, 0, 128)) << "the enabled thumb's mark";
    glider->put_Enabled(VARIANT_FALSE);
    // Captured without a Refresh, unlike the first image, because the property change itself must
    // repaint the thumb.
    QImage disabled = captureWindow(m_window);
    EXPECT_EQ(disabled.pixel(10, top + 24), qRgb(160, 160, 160)) << "the disabled thumb at once";

    EXPECT_EQ(enabled.pixel(19, 10), rgbOf(GetSysColor(COLOR_BTNSHADOW))) << "the groove above the thumb";
    EXPECT_EQ(enabled.pixel(20, 10), rgbOf(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(enabled.pixel(21, 10), rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(enabled.pixel(25, 10), rgbOf(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(Glider, PropertiesRoundTripAndAStoredValueIsClampedOnLoad)
{
    auto glider = host("ReraGlider.Glider");
    ASSERT_TRUE(glider);
    // The limits come before the value: with Max still at 100, put_Value(120) would store 100.
    glider->put_Max(200);
    glider->put_Min(-50);
    glider->put_Value(120);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(9, 8, 7));
    auto picture = PictureFromImage(image);
    glider->putref_Picture(picture.get());
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(glider.get())->Save(bag.get(), TRUE, TRUE), S_OK);

    auto copy = host("ReraGlider.Glider", bag.get());
    ASSERT_TRUE(copy);
    LONG value = 0;
    copy->get_Value(&value);
    EXPECT_EQ(value, 120);
    copy->get_Min(&value);
    EXPECT_EQ(value, -50);
    ComPtr<IPictureDisp> loaded;
    copy->get_Picture(loaded.put());
    ASSERT_TRUE(loaded);
    // The last pixel of the 3 by 2 image shows that the picture came back at full size and not
    // just with its first pixel.
    EXPECT_EQ(ImageOfPicture(loaded.get()).pixel(2, 1), qRgb(9, 8, 7));

    // Changes the stored number behind the control's back, since put_Value would already have
    // limited it. With Min -50 and Max 200 an unlimited 500 would give a negative top; limited to
    // 200 it gives exactly 0.
    bag->putLong(u"Value", 500);
    auto beyond = host("ReraGlider.Glider", bag.get());
    beyond->get_Value(&value);
    EXPECT_EQ(value, 200) << "a stored value beyond Max";
    EXPECT_EQ(thumbTop(), 0) << "the thumb at the top, not beyond it";
}

} // namespace
