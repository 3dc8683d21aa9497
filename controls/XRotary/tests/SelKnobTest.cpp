/*
 * Drives the registered XRotary.XSelKnob control from outside, through its COM interfaces and
 * simulated input, and checks the values, events, saved properties and pixels that come back.
 * SetUp gives each test a new parent window, host() creates the control in it and subscribes to
 * its events, and fill() gives it items. The events are logged as text in m_events, so a test
 * compares them as plain strings. Simulated input takes effect through window messages, so the
 * queue is pumped before a position or an event is checked. TearDown ends the event connection
 * before it destroys the windows.
 */
#include "controls/XRotary/XRotary.h"
#include "controls/XRotary/XRotaryDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/InputApi.h"
#include "platform/win/VirtualKeys.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xrotary;
using duve::testing::captureWindow;
using duve::testing::MemoryBag;
using duve::testing::rgbOf;
using duve::testing::variantMissing;

// One control with its parent window, its event connection and its event log. The sink's handlers
// write into this object, so the connection has to end before the fixture does.
class Knob : public ::testing::Test {
protected:
    // Done once for the suite: host() creates the control by its ProgID, which works only after
    // registration.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XRotary"}); }
    void SetUp() override
    {
        // Visible, because a child window shows only while its parent does, and the tests need
        // focus, mouse input and a picture of the control.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        TakeErrorText();
    }

    // With a bag the control loads its stored properties from it; without one it starts as new.
    // The result is null when the window or the interface can't be had, and no events are listened
    // to then.
    ComPtr<_XSelKnob> host(IPropertyBag* bag = nullptr)
    {
        // Starts as a failure, so a creation that never writes a result can't pass for S_OK.
        HRESULT hr = E_FAIL;
        // The control is 240 by 240, so its middle is at 120, 120. All points and pixels in the
        // tests below are chosen around that middle, and another size would move them.
        m_window = CControlHost::CreateControl("XRotary.XSelKnob", &m_parent, CRect(0, 0, 240, 240), 10, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        auto knob = m_window ? comQuery<_XSelKnob>(CControlHost::GetControlUnknown(m_window)) : nullptr;
        if (knob)
            listen(knob.get());
        return knob;
    }
    // Logs each event as its kind and its first argument, such as "Changed 2", so one vector shows
    // kind, position and order together.
    void listen(_XSelKnob* knob)
    {
        auto sink = DispatchSink<__XSelKnob>::create();
        sink->on(dispid::__XSelKnob::PositionChanged,
            [this](const EventArgs& a) { m_events.push_back("Changed " + std::to_string(a.toLong(0))); });
        sink->on(dispid::__XSelKnob::PositionIsChanging,
            [this](const EventArgs& a) { m_events.push_back("Changing " + std::to_string(a.toLong(0))); });
        m_sink = sink;
        // A failed ASSERT returns from listen() only; host() still hands out the knob, but the
        // test is marked as failed.
        ASSERT_EQ(comQuery<IConnectionPointContainer>(knob)->FindConnectionPoint(IID___XSelKnob, &m_point), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__XSelKnob*>(sink.get()), &m_cookie), S_OK);
    }
    // Items with these enabled flags, captioned by their numbers.
    void fill(_XSelKnob* knob, const std::vector<bool>& enabled)
    {
        ComPtr<_colKnobItems> items;
        knob->get_KnobItems(items.put());
        // Captions count from 1 and positions from 0: the item captioned "3" is at position 2.
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            VARIANT caption;
            caption.vt = VT_BSTR;
            caption.bstrVal = SysAllocString(utf8ToUtf16(std::to_string(i + 1)).c_str());
            VARIANT flag;
            flag.vt = VT_BOOL;
            flag.boolVal = enabled[i] ? VARIANT_TRUE : VARIANT_FALSE;
            items->Add(caption, flag, variantMissing(), nullptr);
            // The string was allocated here and stays the caller's after the call, so it is freed
            // in each round.
            VariantClear(&caption);
        }
        knob->Refresh();
    }
    SHORT position(_XSelKnob* knob)
    {
        SHORT value = -1;
        knob->get_TickPosition(&value);
        return value;
    }
    // The distance is in wheel units, 120 to a notch and negative towards the user. SendInput
    // names no target window, so the system picks the receiver, and the focus test depends on
    // that.
    void wheel(int distance)
    {
        INPUT input;
        input.type = INPUT_MOUSE;
        input.mi.mouseData = static_cast<DWORD>(distance);
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        ::SendInput(1, &input, sizeof(INPUT));
        duve::testing::pumpQueued();
    }
    // Taps at a point of the control's own window and pumps the queue, so the resulting events are
    // in m_events on return.
    void tapAt(POINT point)
    {
        duve::testing::tap(m_window, point);
        duve::testing::pumpQueued();
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<DispatchSink<__XSelKnob>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

TEST_F(Knob, ANewKnobHasTheInitialValuesAndNoItems)
{
    auto knob = host();
    ASSERT_TRUE(knob);
    float angle = 0;
    knob->get_StartAngle(&angle);
    // Position p lies at 270 + 45 * p degrees, growing clockwise from the top: position 2 is at
    // 360, to the right, and position 4 at 450, straight down. Eight items therefore fill the
    // ring, which the pointer and drawing tests use.
    EXPECT_EQ(angle, 270);
    knob->get_TicksSpacingAngle(&angle);
    EXPECT_EQ(angle, 45);
    double radius = 0;
    knob->get_KnobRadius(&radius);
    EXPECT_EQ(radius, 35);
    // Starts at 1, so the expected 0 can't come from a getter that wrote nothing.
    ULONG colour = 1;
    knob->get_KnobColor(&colour);
    EXPECT_EQ(colour, 0U);
    knob->get_IndicatorColor(&colour);
    EXPECT_EQ(colour, 0xFFFFFFU);
    EXPECT_EQ(position(knob.get()), 0);
    ComPtr<_colKnobItems> items;
    knob->get_KnobItems(items.put());
    ComPtr<_colKnobItems> again;
    knob->get_KnobItems(again.put());
    EXPECT_EQ(items.get(), again.get()) << "the same collection every time";
    LONG count = -1;
    items->get_Count(&count);
    EXPECT_EQ(count, 0);
}

// A spacing of zero or less is answered with S_OK, but the old 45 stays and no property change is
// announced.
TEST_F(Knob, ASpacingOfNoAngleIsIgnoredWithoutNotice)
{
    auto knob = host();
    std::vector<DISPID> changes;
    CControlHost::GetSite(m_window)->SetPropertyChangedHandler([&](DISPID id) { changes.push_back(id); });
    for (float spacing : {0.0F, -10.0F}) {
        EXPECT_EQ(knob->put_TicksSpacingAngle(spacing), S_OK);
        float now = 0;
        knob->get_TicksSpacingAngle(&now);
        EXPECT_EQ(now, 45) << "put " << spacing;
    }
    // Checked before the valid put below, so the one change counted after it can come only from
    // the 30.
    EXPECT_TRUE(changes.empty());
    knob->put_TicksSpacingAngle(30);
    EXPECT_EQ(changes.size(), 1U);
}

// Three items have positions 0 to 2, yet 7 is stored as given. The error comes only when the
// selected item is asked for.
TEST_F(Knob, APositionPastTheItemsIsKeptAndItsItemFailsToBeFound)
{
    auto knob = host();
    fill(knob.get(), {true, true, true});
    EXPECT_EQ(knob->put_TickPosition(7), S_OK);
    EXPECT_EQ(position(knob.get()), 7);
    ComPtr<_CKnobItem> item;
    EXPECT_TRUE(FAILED(knob->get_SelectedItem(item.put())));
    // A reverse search from 0 can match only at the front, so this asks for a source that begins
    // with this text and leaves the rest open.
    EXPECT_EQ(TakeErrorText().source.rfind(u"XSelKnob:Get_SelectedItem:colKnobItems:Item:", 0), 0U);
}

TEST_F(Knob, APositionByKeyTakesTextAsAKeyAndNumbersAsItemNumbers)
{
    auto knob = host();
    ComPtr<_colKnobItems> items;
    knob->get_KnobItems(items.put());
    for (const char16_t* key : {u"a", u"b", u"c", u"d"}) {
        VARIANT keyArg;
        keyArg.vt = VT_BSTR;
        keyArg.bstrVal = SysAllocString(key);
        items->Add(variantMissing(), variantMissing(), keyArg, nullptr);
        VariantClear(&keyArg);
    }
    // The number is used by the VT_I4 and VT_R8 cases and the text by the VT_BSTR ones. The
    // position is set to "from" first and must be "to" afterwards.
    struct Case {
        VARTYPE type;
        double number;
        const char16_t* text;
        SHORT from;
        SHORT to;
        const char* why;
    };
    // Item numbers count from 1, so number n gives position n - 1. Halves round to the even
    // neighbour: 2.5 becomes 2 and gives position 1, 3.5 becomes 4 and gives 3. Empty counts as 0
    // and gives -1. Key "c" is the third item, so position 2.
    const Case cases[] = {
        {VT_BSTR, 0, u"c", 0, 2, "a key"},
        {VT_BSTR, 0, u"C", 0, 0, "keys here are exact"},
        {VT_BSTR, 0, u"2", 0, 0, "a text that reads as a number is still a key"},
        {VT_I4, 2, nullptr, 0, 1, "item 2"},
        {VT_R8, 2.5, nullptr, 0, 1, "2.5 rounds to 2"},
        {VT_R8, 3.5, nullptr, 0, 3, "3.5 rounds to 4"},
        {VT_EMPTY, 0, nullptr, 0, -1, "empty counts as 0"},
        {VT_DISPATCH, 0, nullptr, 1, 1, "neither text nor number"},
    };
    for (const auto& c : cases) {
        // Sets the start for each case, so that a result such as the -1 after the empty value
        // doesn't carry over into the next one.
        knob->put_TickPosition(c.from);
        VARIANT value;
        VariantInit(&value);
        value.vt = c.type;
        if (c.type == VT_BSTR)
            value.bstrVal = SysAllocString(c.text);
        else if (c.type == VT_I4)
            value.lVal = static_cast<LONG>(c.number);
        else if (c.type == VT_R8)
            value.dblVal = c.number;
        else if (c.type == VT_DISPATCH)
            value.pdispVal = nullptr;
        EXPECT_EQ(knob->put_TickPositionByKey(value), S_OK) << c.why;
        EXPECT_EQ(position(knob.get()), c.to) << c.why;
        VariantClear(&value);
    }
    VARIANT big;
    big.vt = VT_I4;
    // Positions are SHORTs that end at 32767. Item 40000 would be position 39999, which must be
    // refused and not wrapped round to a negative one.
    big.lVal = 40000;
    EXPECT_EQ(knob->put_TickPositionByKey(big), CTL_E_OVERFLOW);
    EXPECT_EQ(TakeErrorText().source.rfind(u"XSelKnob:Let_TickPositionKey:", 0), 0U);
}

TEST_F(Knob, SavedItemsKeepTheirCaptionsAndOnlyFlagsThatDifferFromEnabled)
{
    auto knob = host();
    fill(knob.get(), {true, true, true});
    auto bag = ComObject<MemoryBag>::make();
    // The second TRUE asks for all properties to be saved, and even so those at their defaults are
    // expected to be left out.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(knob.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    for (const char16_t* key : {u"Font", u"Enabled", u"TickCount", u"TickCaption01", u"TickCaption02", u"TickCaption03"})
        EXPECT_EQ(bag->m_values.count(key), 1U) << std::string(key, key + std::char_traits<char16_t>::length(key));
    // TickEnabled01 is missing because the item is enabled. Loading has to read a missing flag as
    // enabled, which the second half of the test checks.
    for (const char16_t* key : {u"TickEnabled01", u"KnobRadius", u"StartAngle", u"TickAngle", u"DivotColor"})
        EXPECT_EQ(bag->m_values.count(key), 0U) << "defaults are not written";

    // Destroying the parent takes the first control's window with it, so what is read below comes
    // from the bag and not from the old control.
    m_parent.DestroyWindow();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260, nullptr, nullptr));
    auto loaded = host(bag.get());
    ComPtr<_colKnobItems> items;
    loaded->get_KnobItems(items.put());
    LONG count = 0;
    items->get_Count(&count);
    ASSERT_EQ(count, 3);
    for (LONG n = 1; n <= 3; ++n) {
        VARIANT index;
        index.vt = VT_I4;
        index.lVal = n;
        ComPtr<_CKnobItem> item;
        ASSERT_EQ(items->get_Item(index, item.put()), S_OK);
        Bstr caption;
        item->get_Caption(caption.put());
        EXPECT_EQ(std::u16string(caption.view()), utf8ToUtf16(std::to_string(n)));
        Bstr key;
        item->get_Key(key.put());
        // fill() gave no keys, and loading must not make any up.
        EXPECT_TRUE(key.view().empty());
        VARIANT_BOOL enabled = VARIANT_FALSE;
        item->get_Enabled(&enabled);
        EXPECT_EQ(enabled, VARIANT_TRUE);
    }
}

TEST_F(Knob, AStoredCountWithoutCaptionsGivesEnabledItemsWithoutCaptions)
{
    auto bag = ComObject<MemoryBag>::make();
    // The bag holds nothing but the count, so the number of items has to follow from it alone and
    // not from the captions found.
    bag->putLong(u"TickCount", 2);
    auto knob = host(bag.get());
    ComPtr<_colKnobItems> items;
    knob->get_KnobItems(items.put());
    LONG count = 0;
    items->get_Count(&count);
    EXPECT_EQ(count, 2);
}

TEST_F(Knob, AStoredCountBeyondWhatPositionsReachIsCut)
{
    auto bag = ComObject<MemoryBag>::make();
    bag->putLong(u"TickCount", 2000000000);
    auto knob = host(bag.get());
    ComPtr<_colKnobItems> items;
    knob->get_KnobItems(items.put());
    LONG count = 0;
    items->get_Count(&count);
    // The greatest SHORT. Without the cut, the stored two billion would be taken as a number of
    // items to create.
    EXPECT_EQ(count, 32767);
}

// ---------------------------------------------------------------- as a user turns it

struct PressCase {
    // In the control's own coordinates, whose middle is 120, 120.
    POINT at;
    SHORT selected;
    const char* why;
};

TEST_F(Knob, APressOffTheFaceJumpsToTheNearestPositionAndReportsAtTheRelease)
{
    auto knob = host();
    fill(knob.get(), {true, true, true, true, true, true, true, true});
    // Four points lie 80 pixels straight out from the middle. The fifth is 50 right and 50 up, so
    // on the diagonal at 315 degrees: (315 - 270) / 45 gives position 1.
    const PressCase cases[] = {
        {{200, 120}, 2, "right"}, {{120, 200}, 4, "below"}, {{40, 120}, 6, "left"}, {{120, 40}, 0, "above"},
        {{170, 70}, 1, "upper right"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison after the release sees that case's events
        // alone.
        m_events.clear();
        duve::testing::press(m_window, c.at);
        duve::testing::pumpQueued();
        EXPECT_EQ(position(knob.get()), c.selected) << c.why;
        EXPECT_TRUE(m_events.empty()) << c.why << ": nothing is reported at the press";
        duve::testing::release(m_window, c.at);
        duve::testing::pumpQueued();
        EXPECT_EQ(m_events, (std::vector<std::string>{"Changed " + std::to_string(c.selected)})) << c.why;
    }
}

TEST_F(Knob, ATapOnTheFaceStepsToTheNextEnabledPosition)
{
    auto knob = host();
    // Positions 1 and 2 are disabled, so a step from 0 goes to 3 and the next one wraps round to
    // 0. The second tap is off the middle but still on the face, where the exact place makes no
    // difference.
    fill(knob.get(), {true, false, false, true});
    tapAt(POINT{120, 120});
    tapAt(POINT{130, 110});
    tapAt(POINT{120, 120});
    EXPECT_EQ(m_events, (std::vector<std::string>{"Changed 3", "Changed 0", "Changed 3"}));
    // A mouse capture left behind after the release would keep drawing later mouse input to the
    // control.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Knob, ADragFromTheFaceFollowsThePointerRoundTheRing)
{
    auto knob = host();
    fill(knob.get(), {true, true, true, true, true, true, true, true});
    duve::testing::press(m_window, POINT{120, 120});
    duve::testing::pumpQueued();
    duve::testing::drag(m_window, POINT{120, 120}, POINT{200, 120});
    duve::testing::pumpQueued();
    EXPECT_EQ(position(knob.get()), 2);
    // Only the first and last events are checked, since the number of reports between them depends
    // on the moves the drag makes.
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), "Changed 2");
    EXPECT_EQ(m_events.front().rfind("Changing", 0), 0U) << "the drag reports while it turns";
}

TEST_F(Knob, KeysTurnTheKnobAtTheirRelease)
{
    auto knob = host();
    fill(knob.get(), {true, true, true, true});
    ::SetFocus(m_window);
    duve::testing::pumpQueued();
    struct Case {
        int key;
        SHORT to;
    };
    // Each key starts from where the last one left the knob. With four items, right, down and
    // return go to 1, 2 and 3, space wraps to 0, left wraps back to 3 and up goes to 2.
    const Case cases[] = {{VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_RETURN, 3}, {VK_SPACE, 0}, {VK_LEFT, 3}, {VK_UP, 2}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        duve::testing::pressKey(c.key);
        duve::testing::pumpQueued();
        EXPECT_EQ(position(knob.get()), c.to) << "key " << c.key;
        expected.push_back("Changed " + std::to_string(c.to));
    }
    duve::testing::pressKey('A');
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, expected) << "other keys do nothing";
}

TEST_F(Knob, TheWheelTurnsTheKnobOnlyWhileItHasTheFocus)
{
    auto knob = host();
    fill(knob.get(), {true, true, true, true});
    ::SetFocus(m_parent.m_hWnd);
    duve::testing::pumpQueued();
    wheel(-120);
    EXPECT_TRUE(m_events.empty()) << "without the focus";
    ::SetFocus(m_window);
    duve::testing::pumpQueued();
    wheel(-120);
    // Two notches in one message still turn one step, so the three messages go from 0 to 1, to 2
    // and back to 1.
    wheel(-240);
    wheel(120);
    EXPECT_EQ(m_events, (std::vector<std::string>{"Changed 1", "Changed 2", "Changed 1"}))
        << "towards the user forward, away back, one step a message";
}

TEST_F(Knob, AKnobWithoutItemsIgnoresPointerKeysAndWheel)
{
    auto knob = host();
    ::SetFocus(m_window);
    duve::testing::pumpQueued();
    // One tap on the face and one beside it, as the two take different ways through the control
    // when there are items.
    tapAt(POINT{120, 120});
    tapAt(POINT{200, 120});
    duve::testing::pressKey(VK_RIGHT);
    duve::testing::pumpQueued();
    wheel(-120);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(position(knob.get()), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// ---------------------------------------------------------------- what it shows

TEST_F(Knob, TheDrawingShowsTicksTheIndicatorAndTheFocusMark)
{
    auto knob = host();
    fill(knob.get(), {true, true, true, true, true, true, true, true});
    QImage image = captureWindow(m_window);
    ASSERT_FALSE(image.isNull());
    // The high bit marks an index into the system colours, so the expected values follow the
    // colour scheme of the machine that runs the test.
    const QRgb dark = rgbOf(TranslateColor(0x80000015));
    const QRgb shadow = rgbOf(TranslateColor(0x80000010));
    // Position 0 is straight above the middle, so its tick and its indicator share x = 120, at 42
    // and 23 pixels above it.
    EXPECT_EQ(image.pixel(120, 78), dark) << "the middle of the tick of position 0";
    EXPECT_EQ(image.pixel(119, 77), shadow) << "its corner";
    EXPECT_EQ(image.pixel(120, 97), qRgb(255, 255, 255)) << "the indicator at position 0";
    EXPECT_EQ(image.pixel(120, 120), qRgb(0, 0, 0)) << "the knob's face";
    knob->put_TickPosition(2);
    ::SetFocus(m_window);
    duve::testing::pumpQueued();
    image = captureWindow(m_window);
    EXPECT_EQ(image.pixel(120, 97), qRgb(0, 0, 0)) << "the old indicator painted over";
    // At position 2 the indicator lies 23 pixels to the right of the middle, at x = 143. With the
    // focus, the mark's dot covers that pixel, and the white indicator shows again 4 pixels
    // further out.
    EXPECT_EQ(image.pixel(143, 120), qRgb(0, 0, 0)) << "the focus mark's black dot";
    EXPECT_EQ(image.pixel(142, 119), qRgb(255, 255, 255)) << "its glint";
    EXPECT_EQ(image.pixel(147, 120), qRgb(255, 255, 255)) << "the indicator round it";
}

} // namespace
