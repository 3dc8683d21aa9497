/*
 * Drives the XTime control in a real window with simulated taps and keys, and compares its
 * properties, events, beeps and field texts with the expected ones. The TimeEntry fixture makes
 * the container window, and host() creates a control in it and connects a sink that appends event
 * names to m_events. Input is queued, so tests call pumpQueued before they check its effect. Where
 * set-up steps could raise events or beeps of their own, the tests clear m_events or g_beeps just
 * before the step they examine.
 */
#include "controls/XSpinClock/CXTime.h"
#include "controls/XSpinClock/XSpinClock.h"
#include "controls/XSpinClock/XSpinClockDispids.h"
#include "controls/XSpinClock/frmAbout.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ClipboardApi.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace xspinclock;
using duve::testing::MemoryBag;
using duve::testing::pumpQueued;
using duve::testing::tap;

// Global because the beep hook is a lambda that captures nothing. SetUp zeroes it for each test.
int g_beeps = 0;

class TimeEntry : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, the derived ones included, before host()
    // asks for the control by its program name.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls", "XSpinClock"}); }
    void SetUp() override
    {
        g_beeps = 0;
        // The earlier hook is kept so that TearDown can put it back; otherwise this counter would
        // go on receiving the beeps of other tests.
        m_previousBeep = SetMessageBeepHook([](UINT) { ++g_beeps; });
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
        // An edit outside the control's area, tapped by tests that need the focus to leave the
        // control.
        ASSERT_TRUE(m_other.CreateEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, CRect(10, 150, 100, 170), &m_parent, 9));
    }
    void TearDown() override
    {
        // The sinks' handlers capture this fixture, so the connections end first, before the
        // window is destroyed and the fixture goes.
        for (auto& [point, cookie] : m_connections)
            point->Unadvise(cookie);
        m_parent.DestroyWindow();
        SetMessageBeepHook(m_previousBeep);
    }

    // Creates a control, loading its properties from the bag if one is given, and returns null if
    // that fails. m_window and m_control then point to the newest control, while sinks and
    // connections pile up. A test can therefore host two controls, but the events of both land in
    // the same m_events.
    ComPtr<_XTime> host(IPropertyBag* bag = nullptr, CRect place = CRect(10, 10, 180, 34))
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XSpinClock.XTime", &m_parent, place, 1, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        auto time = m_window ? comQuery<_XTime>(CControlHost::GetControlUnknown(m_window)) : nullptr;
        if (!time)
            return nullptr;
        // The cast from interface to implementation class works only because the control runs in
        // this process. It gives the tests access to the field and button windows, which the
        // interface does not offer.
        m_control = static_cast<CXTime*>(time.get());
        auto sink = DispatchSink<__XTime>::create();
        sink->on(dispid::__XTime::ValueChange, [this](const EventArgs&) { m_events.push_back("ValueChange"); });
        sink->on(dispid::__XTime::ValueChanging, [this](const EventArgs&) { m_events.push_back("ValueChanging"); });
        // The value comes by reference, so a handler can answer by writing to it. What arrived is
        // recorded first; without an answer set, the value is left as it came.
        sink->on(dispid::__XTime::FieldClick, [this](const EventArgs& args) {
            m_events.push_back("FieldClick");
            m_clickedValue = *args[0].pdblVal;
            m_clickedField = args.toLong(1);
            if (m_fieldClickAnswer)
                *args[0].pdblVal = *m_fieldClickAnswer;
        });
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(comQuery<IConnectionPointContainer>(time.get())->FindConnectionPoint(IID___XTime, &point), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(static_cast<__XTime*>(sink.get()), &cookie), S_OK);
        // Unadvise needs the cookie together with the connection point that issued it.
        m_connections.emplace_back(point, cookie);
        m_sinks.push_back(sink);
        return time;
    }
    double total(_XTime* time)
    {
        // The control refuses negative values, so a -1 coming back means that the getter wrote
        // nothing.
        double value = -1;
        time->get_TotalTime(&value);
        return value;
    }
    std::u16string text(HWND window)
    {
        wchar_t buffer[64] = {};
        ::GetWindowTextW(window, reinterpret_cast<LPWSTR>(buffer), 64);
        return std::u16string(reinterpret_cast<const char16_t*>(buffer));
    }
    // Reads the window's own style bit, whereas IsWindowVisible would also depend on its parents.
    bool visible(HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
    // Into a field as a user does: a tap, the caret to the end and the old digits erased.
    void clearField(int index)
    {
        tap(m_control->FieldWindow(index));
        pumpQueued();
        duve::testing::pressKey(VK_END);
        // One Backspace for each character that the field holds after the tap. Without keyboard
        // entry the presses are discarded and the text stays, which one test relies on.
        for (std::size_t i = text(m_control->FieldWindow(index)).size(); i > 0; --i)
            duve::testing::pressKey(VK_BACK);
        pumpQueued();
    }

    CWnd m_parent;
    CWnd m_other;
    HWND m_window = nullptr;
    CXTime* m_control = nullptr;
    std::vector<ComPtr<DispatchSink<__XTime>>> m_sinks;
    std::vector<std::pair<ComPtr<IConnectionPoint>, DWORD>> m_connections;
    std::vector<std::string> m_events;
    // What the sink writes back into a FieldClick; null leaves the event's value alone.
    std::optional<double> m_fieldClickAnswer;
    double m_clickedValue = -1;
    long m_clickedField = -1;
    MessageBeepHook m_previousBeep = nullptr;
};

// One refused call: put makes it, and description is the exact error text that must follow.
struct PutErrorCase {
    const char* name;
    std::function<HRESULT(_XTime*)> put;
    std::u16string description;
};

void PrintTo(const PutErrorCase& c, std::ostream* out) { *out << c.name; }

class TimeEntryPutError : public TimeEntry, public ::testing::WithParamInterface<PutErrorCase> { };

TEST_P(TimeEntryPutError, RaisesItsTextAndKeepsTheValue)
{
    auto time = host();
    ASSERT_TRUE(time);
    // A start value other than 0 shows that the refused call neither changed nor reset it.
    time->InitTime(125, xtfSS);
    // The cases share one error code, so only the description tells them apart.
    EXPECT_EQ(GetParam().put(time.get()), static_cast<HRESULT>(0x80040201));
    EXPECT_EQ(TakeErrorText().description, GetParam().description);
    EXPECT_EQ(total(time.get()), 125);
}

// The descriptions are compared character by character, so they must be spelled exactly as the
// control raises them. 60 is the first value refused for minutes and seconds, and 8 lies outside
// the three field bits.
INSTANTIATE_TEST_SUITE_P(Cases, TimeEntryPutError,
    ::testing::Values(
        PutErrorCase{"MinutesOf60WithHoursShown", [](_XTime* t) { return t->put_Minutes(60); }, u"Incorect minutes value: 60."},
        PutErrorCase{"SecondsOf60", [](_XTime* t) { return t->put_Seconds(60); }, u"Incorect seconds value: 60."},
        PutErrorCase{"NegativeHours", [](_XTime* t) { return t->put_Hours(-1); }, u"Incorect hours value: -1."},
        PutErrorCase{"NegativeStep", [](_XTime* t) { return t->put_Step(-1); }, u"Incorect step value: -1."},
        PutErrorCase{"NegativeHoursStep", [](_XTime* t) { return t->put_StepHHMM(-2); }, u"Incorect step value: -2."},
        PutErrorCase{"NegativeAccStep", [](_XTime* t) { return t->put_AccStep(-1); }, u"Incorect accelerating step value: -1."},
        PutErrorCase{"NegativeAccelTime", [](_XTime* t) { return t->put_AccelTime(-1); }, u"Incorect accelerating time value: -1."},
        PutErrorCase{"NegativeMinimum", [](_XTime* t) { return t->put_MinTimeValue(-1); }, u"Incorrect minimum time value: -1."},
        PutErrorCase{"NegativeMaximum", [](_XTime* t) { return t->put_MaxTimeValue(-1.5); }, u"Incorect maximum time value: -1.5."},
        PutErrorCase{"NegativeTotal", [](_XTime* t) { return t->put_TotalTime(-1); }, u"Incorect time value: -1."},
        PutErrorCase{"NegativeInitTime", [](_XTime* t) { return t->InitTime(-1, xtfSS); }, u"Incorect time value: -1."},
        PutErrorCase{"InitTimeOfNoField", [](_XTime* t) { return t->InitTime(2, static_cast<eXTIME_FIELDS>(8)); },
            u"Incorect field specified."}),
    [](const ::testing::TestParamInfo<PutErrorCase>& info) { return std::string(info.param.name); });

TEST_F(TimeEntry, TotalTimePutAtRunTimeRaisesValueChangeTwiceAndShowsTheFields)
{
    auto time = host();
    ASSERT_EQ(time->put_TotalTime(3725), S_OK);
    // One put raises ValueChange twice and no ValueChanging, and the order and count are part of
    // what is checked. 3725 seconds are 1:02:05, and window 3 holds the hours.
    EXPECT_EQ(m_events, (std::vector<std::string>{"ValueChange", "ValueChange"}));
    EXPECT_EQ(text(m_control->FieldWindow(3)), u"01");
    EXPECT_EQ(text(m_control->FieldWindow(2)), u"02");
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"05");
}

struct InitCase {
    const char* name;
    long measure;
    double expected;
};

void PrintTo(const InitCase& c, std::ostream* out) { *out << c.name; }

class TimeEntryInit : public TimeEntry, public ::testing::WithParamInterface<InitCase> { };

TEST_P(TimeEntryInit, SetsTheValueInTheUnitWithoutAnEvent)
{
    auto time = host();
    // Starting from 1 lets the case without a field show that the value was left alone, since the
    // other cases end at 2, 120 or 7200.
    time->InitTime(1, xtfSS);
    m_events.clear();
    ASSERT_EQ(time->InitTime(2, static_cast<eXTIME_FIELDS>(GetParam().measure)), S_OK);
    EXPECT_EQ(total(time.get()), GetParam().expected);
    EXPECT_TRUE(m_events.empty());
}

// A measure that combines two fields counts as the smaller unit: 3 as seconds, 6 as minutes.
INSTANTIATE_TEST_SUITE_P(Cases, TimeEntryInit,
    ::testing::Values(InitCase{"Seconds", 1, 2}, InitCase{"Hours", 4, 7200}, InitCase{"Minutes", 2, 120},
        InitCase{"NoFieldLeavesIt", 0, 1}, InitCase{"ThreeCountsAsSeconds", 3, 2}, InitCase{"SixCountsAsMinutes", 6, 120}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST_F(TimeEntry, LimitsSetAcrossTheValueMoveItWithoutAnEvent)
{
    auto time = host();
    time->InitTime(100, xtfSS);
    m_events.clear();
    // The new minimum lifts 100 to 200. The maximum of 150 then pulls the value down although the
    // minimum is still 200, so the limit set last wins. A limit of 0 means none.
    time->put_MinTimeValue(200);
    EXPECT_EQ(total(time.get()), 200);
    time->put_MaxTimeValue(150);
    EXPECT_EQ(total(time.get()), 150);
    time->put_MinTimeValue(0);
    time->put_MaxTimeValue(0);
    EXPECT_EQ(total(time.get()), 150) << "no limits move nothing";
    EXPECT_TRUE(m_events.empty());
}

TEST_F(TimeEntry, HoursPutWithHoursHiddenStillRaisesValueChange)
{
    auto time = host();
    time->put_ShowFields(xtsfMMSS);
    time->InitTime(125, xtfSS);
    m_events.clear();
    // The hours have no field in this layout, so 125 stays, yet the put succeeds and raises its
    // one event.
    ASSERT_EQ(time->put_Hours(3), S_OK);
    EXPECT_EQ(total(time.get()), 125);
    EXPECT_EQ(m_events, (std::vector<std::string>{"ValueChange"}));
}

TEST_F(TimeEntry, ShowFieldsHidesTheHoursAndResetsTheActiveField)
{
    auto time = host();
    // Minutes are made active first, so that the reset to the seconds can be seen after the layout
    // changes.
    time->put_ActiveField(xtfMM);
    ASSERT_EQ(time->put_ShowFields(xtsfMMSS), S_OK);
    EXPECT_FALSE(visible(m_control->FieldWindow(3)));
    // Without hours the minutes may pass 59, so the two-character limit has to go; it returns with
    // the hours below.
    EXPECT_EQ(::SendMessageW(m_control->FieldWindow(2), EM_GETLIMITTEXT, 0, 0) > 2, true) << "minutes unlimited";
    eXTIME_FIELDS active = xtfHH;
    time->get_ActiveField(&active);
    EXPECT_EQ(active, xtfSS) << "reset, then the rightmost shown field";
    time->put_ShowFields(xtsfHHMMSS);
    EXPECT_TRUE(visible(m_control->FieldWindow(3)));
    EXPECT_EQ(::SendMessageW(m_control->FieldWindow(2), EM_GETLIMITTEXT, 0, 0), 2);
    // 5 would be hours and seconds without minutes, which is no layout, and the getter then
    // reports 7.
    time->put_ShowFields(static_cast<eXTIME_SHOWFIELDS>(5));
    eXTIME_SHOWFIELDS fields = xtsfHHMM;
    time->get_ShowFields(&fields);
    EXPECT_EQ(fields, xtsfHHMMSS) << "an unknown layout is arranged as all three";
}

TEST_F(TimeEntry, TheControlGrowsToItsFieldsAndButtons)
{
    // 10 by 4 pixels is far too small for the fields, so the control has to enlarge itself.
    auto time = host(nullptr, CRect(10, 10, 20, 14));
    CRect client;
    ::GetClientRect(m_window, &client);
    EXPECT_GT(client.Width(), 60);
    EXPECT_GT(client.Height(), 10);
    // Button 0 steps down and button 1 steps up. Both rectangles are relative to the control's
    // window, so the edges compare directly with its client area.
    const RECT down = duve::testing::rectIn(m_control->ButtonWindow(0), m_window);
    const RECT up = duve::testing::rectIn(m_control->ButtonWindow(1), m_window);
    EXPECT_EQ(down.left, 0) << "the down button on the left";
    EXPECT_EQ(up.right, client.Width());
    EXPECT_EQ(up.bottom - up.top, client.Height());
}

TEST_F(TimeEntry, AnEmptyBagLoadsTheStoredDefaults)
{
    // An empty bag differs from no bag: it loads a maximum of 3600, whereas a control made without
    // a bag starts at 0. The variables below start with values other than the expected ones, so a
    // getter that writes nothing fails the test.
    auto bag = ComObject<MemoryBag>::make();
    auto time = host(bag.get());
    double maximum = 0;
    time->get_MaxTimeValue(&maximum);
    EXPECT_EQ(maximum, 3600);
    eXTIME_SHOWFIELDS fields = xtsfMMSS;
    time->get_ShowFields(&fields);
    EXPECT_EQ(fields, xtsfHHMMSS);
    double step = 0;
    time->get_Step(&step);
    EXPECT_EQ(step, 1);
    LONG accel = 0;
    time->get_AccelTime(&accel);
    EXPECT_EQ(accel, 5);
    VARIANT_BOOL flag = VARIANT_TRUE;
    time->get_AllowKbdEntry(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
}

TEST_F(TimeEntry, ANewInstanceSavesItsZeroMaximumAndTheButtonsUnderTheirKey)
{
    auto time = host();
    time->put_ButtonsPosition(xtbTopBottom);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(time.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // The zero has to be written because a missing maximum loads as 3600; leaving it out would
    // turn no limit into one hour.
    ASSERT_EQ(bag->m_values.count(u"MaxTimeValue"), 1u);
    EXPECT_EQ(bag->m_values[u"MaxTimeValue"].dblVal, 0);
    // The stored key is "ButtonPosition", although the property is ButtonsPosition. A bag saved
    // under one key cannot be read under the other.
    ASSERT_EQ(bag->m_values.count(u"ButtonPosition"), 1u);
    EXPECT_EQ(bag->m_values.count(u"ShowFields"), 0u) << "7 after the first arrange, the default";
    // Loading a second control from the same bag proves that the key written is also the key read.
    auto copy = host(bag.get(), CRect(10, 50, 180, 120));
    eXTIME_BUTTONS buttons = xtbNoButtons;
    copy->get_ButtonsPosition(&buttons);
    EXPECT_EQ(buttons, xtbTopBottom);
}

TEST_F(TimeEntry, AStoredColourShowsWhenEnabledAndComesBackWhenDisabled)
{
    auto bag = ComObject<MemoryBag>::make();
    bag->putLong(u"BackColor", 0x00FFEEDD);
    auto time = host(bag.get());
    ULONG colour = 0;
    time->get_BackColor(&colour);
    EXPECT_EQ(colour, 0x00FFEEDDu);
    time->put_Enabled(VARIANT_FALSE);
    time->get_BackColor(&colour);
    // 0x8000000F is the Windows system colour for button faces.
    EXPECT_EQ(colour, 0x8000000Fu) << "the button face while disabled";
    auto saved = ComObject<MemoryBag>::make();
    // Saved while still disabled: the bag must get the stored colour, not the button face on
    // display, or a reload would lose it.
    comQuery<IPersistPropertyBag>(time.get())->Save(saved.get(), TRUE, TRUE);
    EXPECT_EQ(static_cast<ULONG>(saved->m_values[u"BackColor"].lVal), 0x00FFEEDDu);
}

TEST_F(TimeEntry, TappingUpStepsTheSecondsAndTheReleaseCompletesTheChange)
{
    auto time = host();
    m_events.clear();
    tap(m_control->ButtonWindow(1));
    pumpQueued();
    EXPECT_EQ(total(time.get()), 1);
    // The press raises ValueChanging and the release ValueChange, so a host can tell a running
    // change from a finished one.
    EXPECT_EQ(m_events, (std::vector<std::string>{"ValueChanging", "ValueChange"}));
    EXPECT_EQ(::GetFocus(), m_control->FieldWindow(1)) << "the release hands the focus to the active field";
}

TEST_F(TimeEntry, ADoubleTapOnUpStepsTwice)
{
    auto time = host();
    // Windows can report the second press of a double tap as a double-click instead of another
    // press, and that message has to step as well.
    duve::testing::doubleTap(m_control->ButtonWindow(1), POINT {5, 5});
    pumpQueued();
    EXPECT_EQ(total(time.get()), 2) << "each tap a step";
}

TEST_F(TimeEntry, TheTapThatReachesTheMaximumCompletesAndDisablesUp)
{
    auto time = host();
    time->put_MaxTimeValue(2);
    time->InitTime(1, xtfSS);
    m_events.clear();
    tap(m_control->ButtonWindow(1));
    pumpQueued();
    EXPECT_EQ(total(time.get()), 2);
    // An ordinary step starts with ValueChanging. The step that reaches the limit reports
    // ValueChange first, since the change is complete at once.
    EXPECT_EQ(m_events.front(), "ValueChange");
    EXPECT_FALSE(::IsWindowEnabled(m_control->ButtonWindow(1)));
    m_events.clear();
    tap(m_control->ButtonWindow(1));
    pumpQueued();
    EXPECT_EQ(total(time.get()), 2) << "a disabled button steps no further";
}

TEST_F(TimeEntry, MinutesFieldTappedThenDownStepsAMinute)
{
    auto time = host();
    time->InitTime(600, xtfSS);
    // The tap makes the minutes the active field, so the button then takes 60 seconds from 600
    // instead of 1.
    tap(m_control->FieldWindow(2));
    pumpQueued();
    tap(m_control->ButtonWindow(0));
    pumpQueued();
    EXPECT_EQ(total(time.get()), 540);
    eXTIME_FIELDS active = xtfSS;
    time->get_ActiveField(&active);
    EXPECT_EQ(active, xtfMM);
}

TEST_F(TimeEntry, TypingIsDiscardedWithoutKeyboardEntry)
{
    auto time = host();
    time->InitTime(5, xtfSS);
    // Keyboard entry is off by default, so the Backspaces sent here are themselves part of the
    // test.
    clearField(1);
    duve::testing::typeText(u"7");
    pumpQueued();
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"05") << "backspace and digits both discarded";
}

TEST_F(TimeEntry, TypedSecondsOutOfRangeBeepAndComeBack)
{
    auto time = host();
    time->put_AllowKbdEntry(VARIANT_TRUE);
    clearField(1);
    duve::testing::typeText(u"6");
    // 6 is in range and becomes the value at once. The next digit would make 60, which reaches the
    // field's bound, so the text goes back to "6".
    pumpQueued();
    EXPECT_EQ(total(time.get()), 6);
    g_beeps = 0;
    duve::testing::typeText(u"0");
    pumpQueued();
    EXPECT_EQ(g_beeps, 1);
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"6");
    EXPECT_EQ(total(time.get()), 6);
}

TEST_F(TimeEntry, MinutesBeyondSixtyAreTakenWithoutHours)
{
    auto time = host();
    time->put_ShowFields(xtsfMMSS);
    time->put_AllowKbdEntry(VARIANT_TRUE);
    clearField(2);
    duve::testing::typeText(u"75");
    pumpQueued();
    // 75 * 60; with hours shown, 75 would be over the bound of 60.
    EXPECT_EQ(total(time.get()), 4500);
    // Leaving the control must not fold the 75 minutes into an hour.
    duve::testing::tap(m_other.m_hWnd);
    pumpQueued();
    EXPECT_EQ(text(m_control->FieldWindow(2)), u"75");
}

TEST_F(TimeEntry, TypedTotalBelowTheMinimumIsRefused)
{
    auto time = host();
    time->put_MinTimeValue(30);
    time->put_AllowKbdEntry(VARIANT_TRUE);
    time->InitTime(35, xtfSS);
    tap(m_control->FieldWindow(1));
    pumpQueued();
    duve::testing::pressKey(VK_END);
    g_beeps = 0;
    // Erasing the 5 leaves "3", a total below the minimum of 30, so the edit is undone with one
    // beep although 3 is a valid seconds value.
    duve::testing::pressKey(VK_BACK);
    pumpQueued();
    EXPECT_EQ(g_beeps, 1);
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"35");
    EXPECT_EQ(total(time.get()), 35);
}

// Pasted text that is no number, or too large for a whole number, is refused like one out of range.
TEST_F(TimeEntry, PastedTextThatIsNoNumberIsRefused)
{
    // One text is no number; the other is a number beyond 32 bits. Each round hosts a fresh
    // control and destroys it at the end, so nothing carries over.
    for (const char16_t* pasted : {u"ab", u"99999999999"}) {
        SCOPED_TRACE(std::string(pasted, pasted + std::char_traits<char16_t>::length(pasted)));
        auto time = host();
        time->put_ShowFields(xtsfMMSS);
        time->put_AllowKbdEntry(VARIANT_TRUE);
        time->InitTime(180, xtfSS);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const std::u16string content(pasted);
        // CF_UNICODETEXT needs the terminating zero, hence the extra character.
        const auto bytes = (content.size() + 1) * sizeof(char16_t);
        auto block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(block), content.c_str(), bytes);
        GlobalUnlock(block);
        // On success the clipboard owns the block, so the test must not free it.
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
        // Without hours the minutes have no length limit, so the long text arrives whole instead
        // of being cut to two characters.
        tap(m_control->FieldWindow(2));
        pumpQueued();
        duve::testing::pressKey(VK_END);
        g_beeps = 0;
        // Character 0x16 is Ctrl+V, which an edit control takes as a paste.
        duve::testing::typeText(u"\x16");
        pumpQueued();
        EXPECT_EQ(g_beeps, 1);
        EXPECT_EQ(text(m_control->FieldWindow(2)), u"03");
        EXPECT_EQ(total(time.get()), 180);
        ::DestroyWindow(m_window);
    }
}

TEST_F(TimeEntry, FieldClickAnswerOutOfRangeIsPutBack)
{
    auto time = host();
    time->InitTime(12, xtfSS);
    // 75 is over the bound for seconds. The recorded 12 shows that the event carried the old value
    // before the handler wrote its answer.
    m_fieldClickAnswer = 75;
    tap(m_control->FieldWindow(1));
    pumpQueued();
    EXPECT_EQ(m_clickedValue, 12);
    EXPECT_EQ(m_clickedField, xtfSS);
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"12");
    EXPECT_EQ(g_beeps, 1);
}

TEST_F(TimeEntry, FieldClickAnswerLongerThanTheFieldBeeps)
{
    auto time = host();
    time->InitTime(12, xtfSS);
    // Six digits do not fit the two-character field; there must still be just one beep and the old
    // text.
    m_fieldClickAnswer = 123456;
    tap(m_control->FieldWindow(1));
    pumpQueued();
    EXPECT_EQ(g_beeps, 1);
    EXPECT_EQ(text(m_control->FieldWindow(1)), u"12");
}

TEST_F(TimeEntry, FieldClickAnswerInRangeBecomesTheValue)
{
    auto time = host();
    time->InitTime(12, xtfSS);
    m_fieldClickAnswer = 40;
    tap(m_control->FieldWindow(1));
    pumpQueued();
    EXPECT_EQ(total(time.get()), 40);
    // Searched for instead of compared as a whole list, because the tap also records a FieldClick.
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "ValueChange"), m_events.end());
}

TEST_F(TimeEntry, TheFrameMarksTheTappedFieldAndGoesWithTheFocus)
{
    auto time = host();
    tap(m_control->FieldWindow(3));
    pumpQueued();
    const RECT frame = m_control->SelectionFrame();
    const RECT hours = duve::testing::rectIn(m_control->FieldWindow(3), m_control->BackgroundWindow());
    // The frame lies 2 pixels outside the field, measured in the background window that holds
    // both.
    EXPECT_EQ(frame.left, hours.left - 2);
    EXPECT_EQ(frame.bottom, hours.bottom + 2);
    tap(m_other.m_hWnd);
    pumpQueued();
    // A right edge of 0 stands for no frame.
    EXPECT_EQ(m_control->SelectionFrame().right, 0) << "hidden once the focus leaves the control";
}

// The About box runs modally: a user reads it, looks at the support tab and presses OK.
TEST_F(TimeEntry, AboutBoxShowsTheVersionAndClosesWithOk)
{
    auto time = host();
    std::u16string version;
    CWnd helper;
    ASSERT_TRUE(helper.CreateEx(0, nullptr, "helper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // ShowAbout returns only when the box closes, so a timer callback reads and closes it from
    // inside the modal loop. A callback cannot capture, so the pointer to the result travels in
    // the helper window's user data.
    struct Reader {
        std::u16string* version;
    } reader{&version};
    ::SetWindowLongPtrW(helper.m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&reader));
    ::SetTimer(helper.m_hWnd, 1, 0, [](HWND window, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(window, id);
        HWND about = ::FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(u"About"));
        if (!about)
            return;
        auto* target = reinterpret_cast<Reader*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        wchar_t buffer[64] = {};
        ::GetDlgItemTextW(about, frmAbout::kVersion, reinterpret_cast<LPWSTR>(buffer), 64);
        *target->version = reinterpret_cast<const char16_t*>(buffer);
        // Tapping OK ends the modal loop and lets ShowAbout return to the checks below.
        duve::testing::tap(::GetDlgItem(about, frmAbout::kOk));
    });
    const win::ExpectedModalLoops answered;
    ASSERT_EQ(time->ShowAbout(), S_OK);
    EXPECT_EQ(version, u"Version 1.0 (Build 6)");
    helper.DestroyWindow();
}

// The notice of the Information tab blinks: a reader sees it go and come back, then presses OK.
TEST_F(TimeEntry, TheAboutBoxsNoticeBlinks)
{
    auto time = host();
    CWnd watcher;
    ASSERT_TRUE(watcher.CreateEx(0, nullptr, "watcher", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Shared with the timer callback through the window's user data. It must outlive the box,
    // which it does because ShowAbout returns first.
    struct Seen {
        bool hidden = false;
        bool shownAgain = false;
        int ticks = 0;
    } seen;
    ::SetWindowLongPtrW(watcher.m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));
    // Looks every 20 ms; ends the box once the notice has gone and come back, or after a minute.
    ::SetTimer(watcher.m_hWnd, 1, 20, [](HWND window, UINT, UINT_PTR id, DWORD) {
        auto& state = *reinterpret_cast<Seen*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        HWND about = ::FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(u"About"));
        if (!about)
            return;
        const bool visible = ::IsWindowVisible(::GetDlgItem(about, frmAbout::kDescription));
        // Counts only if an earlier look found the notice hidden; being visible when the box opens
        // is not enough.
        state.shownAgain = state.shownAgain || (state.hidden && visible);
        state.hidden = state.hidden || !visible;
        // With a blink every 350 ms this normally ends after about 0.7 seconds. The limit of 3000
        // looks at 20 ms closes the box even if the notice never blinks, so the test fails instead
        // of hanging.
        if ((state.hidden && state.shownAgain) || ++state.ticks > 3000) {
            ::KillTimer(window, id);
            duve::testing::tap(::GetDlgItem(about, frmAbout::kOk));
        }
    });
    const win::ExpectedModalLoops answered;
    ASSERT_EQ(time->ShowAbout(), S_OK);
    EXPECT_TRUE(seen.hidden && seen.shownAgain);
    watcher.DestroyWindow();
}

} // namespace
