/*
 * Drives the status bar control through its COM interfaces while it sits in a real control host on
 * a popup form. The fixture places a bar, replaces the clock it reads, and can attach an event
 * sink that records what the host would be told. Tests then add, change or remove panels and read
 * back positions, flags, captions, events and captured pixels. The bar is 300 by 20, so the
 * expected positions follow from the row rules with neighbours 2 pixels apart. Most position
 * checks need the panels switched to pixels first, because a newly added panel reads in twips.
 */
#include "controls/XInfoStrip/CXInfoStrip.h"

#include "controls/XInfoStrip/XInfoStripDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/vbrt/Dates.h"
#include "platform/vbrt/Format.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/vbrt/StatusBarClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace {

using duve::testing::MemoryBag;
using duve::testing::variantMissing;
using duve::testing::variantNumber;
using duve::testing::variantText;
using namespace xinfostrip;

// A text argument, freed when the statement's done with it.
class TextArg {
public:
    explicit TextArg(const char16_t* text) : m_value(variantText(text)) { }
    ~TextArg() { VariantClear(&m_value); }
    // Two copies would clear the same string, so copying is switched off.
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;
    operator const VARIANT&() const { return m_value; }

private:
    VARIANT m_value;
};

// The row ends at this width: a last fixed panel of 60 must start at 240.
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 20;

std::string keyOf(_CPanel* panel)
{
    Bstr key;
    panel->get_Key(key.put());
    return key.utf8();
}

std::string captionOf(_CPanel* panel)
{
    Bstr caption;
    panel->get_Caption(caption.put());
    return caption.utf8();
}

float widthOf(_CPanel* panel)
{
    float width = 0;
    panel->get_Width(&width);
    return width;
}

float leftOf(_CPanel* panel)
{
    float left = 0;
    panel->get_Left(&left);
    return left;
}

bool flag(HRESULT (_CPanel::*getter)(VARIANT_BOOL*), _CPanel* panel)
{
    // Starting from False means that a getter which fails without writing reads as a cleared flag.
    VARIANT_BOOL value = VARIANT_FALSE;
    (panel->*getter)(&value);
    return value != VARIANT_FALSE;
}

// The bar's panel events as the host sees them: the panel's key and the mouse point.
struct PanelEvent {
    DISPID id;
    std::string key;
    float x;
    float y;
    // Floats are compared exactly here, which holds because the mouse points in the tests are
    // whole numbers.
    bool operator==(const PanelEvent&) const = default;
};

void PrintTo(const PanelEvent& event, std::ostream* out)
{
    *out << "{" << event.id << ", " << event.key << ", " << event.x << ", " << event.y << "}";
}

class InfoStrip : public ::testing::Test {
protected:
    // The tests create bars by library name and once by class id, so the server has to be
    // registered before the first of them runs.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XInfoStrip"}); }
    void SetUp() override
    {
        m_now = std::time(nullptr);
        // The bar reads its time through this function, so a test moves the clock by changing
        // m_now and then sending the timer message.
        SetStatusBarClock([this] { return m_now; });
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The sink's handlers point at this fixture, so they are disconnected before the window
        // and the fixture go away. A test that never called listen has a zero cookie and nothing
        // to disconnect.
        if (m_cookie)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        // The installed clock captures this fixture and must not outlast it.
        SetStatusBarClock({});
    }

    // Creates a bar and makes it the current m_window. A second call replaces the handle, so a
    // test with two bars has to save the first handle itself. The result is null when no window
    // was made.
    ComPtr<_XInfoStrip> place(LPCTSTR name = "XInfoStripLib.XInfoStrip", IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, kBarWidth, kBarHeight), 7, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return m_window ? comQuery<_XInfoStrip>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }
    // A bar without the standard panels, taking panel widths in pixels.
    ComPtr<_XInfoStrip> placeEmpty()
    {
        // The mode is read while the bar loads, so it has to come from a property bag; putting the
        // property on a running bar has no effect.
        auto bag = ComObject<MemoryBag>::make();
        VARIANT off;
        VariantInit(&off);
        off.vt = VT_BOOL;
        off.boolVal = VARIANT_FALSE;
        bag->m_values[u"QvtStatusBar"] = off;
        auto bar = place("XInfoStripLib.XInfoStrip", bag.get());
        if (bar)
            bar->put_ScaleMode(3);
        return bar;
    }
    // With the defaults the panel has no value and no width and goes to the end of the row;
    // `before` names the panel that it is inserted in front of.
    ComPtr<_CPanel> add(_XInfoStrip* bar, const char16_t* key, const VARIANT& value = variantMissing(), float width = 0,
        const VARIANT& before = variantMissing())
    {
        ComPtr<_CPanel> panel;
        Bstr name(key);
        EXPECT_EQ(bar->PanelAdd(name.get(), value, width, before, &panel), S_OK) << "adding the panel";
        return panel;
    }
    ComPtr<_CPanel> item(_XInfoStrip* bar, const VARIANT& index)
    {
        ComPtr<_CPanel> panel;
        // The result is not checked here: a lookup that fails gives the caller a null panel to
        // test for.
        bar->get_Item(index, &panel);
        return panel;
    }
    // Names `sibling` like the standard battery panel and places a standard bar, which takes the
    // sibling into that panel; returns the panel (the bar in `bar`).
    ComPtr<_CPanel> batteryOfABarBeside(HWND sibling, ComPtr<_XInfoStrip>& bar)
    {
        // The name has to be set before the bar is placed, since the bar looks for a sibling of
        // that name while it arranges its panels.
        CControlHost::GetSite(sibling)->SetExtenderName("ReraBattery1");
        bar = place();
        return bar ? item(bar.get(), TextArg(u"ReraBattery1")) : nullptr;
    }
    std::vector<std::string> keys(_XInfoStrip* bar)
    {
        LONG count = 0;
        bar->get_PanelCount(&count);
        std::vector<std::string> result;
        for (LONG i = 1; i <= count; ++i)
            result.push_back(keyOf(item(bar, variantNumber(i)).get()));
        return result;
    }
    // Panels read in pixels once the bar has told them its scale.
    static void inPixels(_XInfoStrip* bar) { bar->put_ScaleMode(3); }
    // Connects the recording sink to the bar. Only one connection is kept, in m_point and
    // m_cookie, so call this at most once in a test.
    void listen(_XInfoStrip* bar)
    {
        m_sink = DispatchSink<__XInfoStrip>::create();
        for (DISPID id : {1, 2}) {
            m_sink->on(id, [this, id](const EventArgs& args) {
                // The panel comes by reference, as a pointer to an interface pointer, hence the
                // double step to reach it.
                auto* panel = static_cast<_CPanel*>(*static_cast<IDispatch**>(args[0].byref));
                m_events.push_back({id, keyOf(panel), static_cast<float>(args.toDouble(1)), static_cast<float>(args.toDouble(2))});
            });
        }
        m_sink->on(xinfostrip::dispid::__XInfoStrip::PanelBounding, [this](const EventArgs& args) {
            auto* panel = static_cast<_CPanel*>(*static_cast<IDispatch**>(args[0].byref));
            // The point is recorded before the shift is applied, so m_events shows the position
            // that the bar proposed and not the one the host chose. The 3 is this fixture's own
            // mark for the event.
            m_events.push_back({3, keyOf(panel), *args[1].pfltVal, *args[2].pfltVal});
            if (m_boundingShift)
                *args[1].pfltVal += m_boundingShift;
        });
        ASSERT_EQ(comQuery<IConnectionPointContainer>(bar)->FindConnectionPoint(IID___XInfoStrip, &m_point), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__XInfoStrip*>(m_sink.get()), &m_cookie), S_OK);
    }
    // SendMessage returns after the bar has handled the message, so events raised by it are
    // already in m_events on the next line.
    void mouse(UINT message, int x, int y = 10) { ::SendMessageW(m_window, message, 0, MAKELPARAM(x, y)); }
    void clickAt(int x)
    {
        mouse(WM_LBUTTONDOWN, x);
        mouse(WM_LBUTTONUP, x);
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    std::time_t m_now = 0;
    ComPtr<DispatchSink<__XInfoStrip>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<PanelEvent> m_events;
    // Added to the left position offered in PanelBounding, standing in for a host that moves the
    // control itself; 0 leaves the offered position alone.
    float m_boundingShift = 0;
};

TEST_F(InfoStrip, ANewBarBuildsTheFiveStandardPanelsAndRunsTheClock)
{
    // Creates the bar by class id; the other tests use the library name.
    auto bar = place("{833F8426-85D7-44C9-95A5-5D49533FFED2}");
    ASSERT_TRUE(bar);
    EXPECT_EQ(keys(bar.get()), (std::vector<std::string>{"Default", "ReraBattery1", "Lockout", "Date", "Time"}));
    Bstr status;
    bar->get_StatusText(status.put());
    EXPECT_EQ(status.utf8(), "Ready");
    Bstr lockout;
    bar->get_LockoutModeText(lockout.put());
    EXPECT_EQ(lockout.utf8(), "Local");
    // The panel's key is \"Date\": keys are found whatever their case.
    auto date = item(bar.get(), TextArg(u"date"));
    Variant today = Variant::fromDate(vb::DateValueOf(vb::DateOf(m_now)));
    EXPECT_EQ(captionOf(date.get()), utf16ToUtf8(vb::Format(*today.get(), u"Short Date")));
    EXPECT_TRUE(flag(&_CPanel::get_AutoFit, item(bar.get(), variantNumber(1)).get()));
    EXPECT_TRUE(flag(&_CPanel::get_Bounded, item(bar.get(), TextArg(u"ReraBattery1")).get()));
    EXPECT_TRUE(static_cast<CXInfoStrip*>(bar.get())->ClockRunning());

    auto time = item(bar.get(), TextArg(u"Time"));
    const std::string midnightWidthCaption = captionOf(time.get());
    // A full day moves the date panel on, and the extra 61 seconds move the time as well, so one
    // tick has to update both panels.
    m_now += 86400 + 61;
    ::SendMessageW(m_window, WM_TIMER, 1, 0);
    VARIANT shown;
    VariantInit(&shown);
    time->get_Value(&shown);
    EXPECT_EQ(shown.vt, VT_DATE);
    EXPECT_DOUBLE_EQ(shown.date, vb::TimeValueOf(vb::DateOf(m_now))) << "the time panel takes the time every tick";
    today = Variant::fromDate(vb::DateValueOf(vb::DateOf(m_now)));
    EXPECT_EQ(captionOf(date.get()), utf16ToUtf8(vb::Format(*today.get(), u"Short Date"))) << "the next day";

    bar->put_StatusText(Bstr(u"Measuring").get());
    bar->get_StatusText(status.put());
    EXPECT_EQ(status.utf8(), "Measuring");
    // The status text lives in this panel. Once it is gone the getter answers an empty text and
    // the setter still succeeds without storing anything.
    bar->PanelRemove(TextArg(u"Default"));
    bar->get_StatusText(status.put());
    EXPECT_EQ(status.utf8(), "") << "no status panel, no status text";
    EXPECT_EQ(bar->put_StatusText(Bstr(u"ignored").get()), S_OK);
}

TEST_F(InfoStrip, TheAutoFitPanelTakesTheRoomTheFixedPanelsLeave)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    // Added first, this panel becomes the auto-fit one, so its width is whatever the others leave.
    auto first = add(bar.get(), u"First");
    auto second = add(bar.get(), u"Second", variantMissing(), 50);
    auto third = add(bar.get(), u"Third", variantMissing(), 60);
    float width = 0;
    third->get_Width(&width);
    EXPECT_FLOAT_EQ(width, 60 * static_cast<float>(TwipsPerPixelX())) << "a new panel reads in twips until told";
    inPixels(bar.get());
    EXPECT_TRUE(flag(&_CPanel::get_AutoFit, first.get()));
    EXPECT_FALSE(flag(&_CPanel::get_AutoFit, second.get()));
    // From the right: 300 - 60 = 240 for the third, 240 - 2 - 50 = 188 for the second, and 188 - 2
    // = 186 remains for the first.
    EXPECT_EQ(leftOf(third.get()), 240);
    EXPECT_EQ(widthOf(third.get()), 60);
    EXPECT_EQ(leftOf(second.get()), 188);
    EXPECT_EQ(widthOf(second.get()), 50);
    EXPECT_EQ(leftOf(first.get()), 0);
    EXPECT_EQ(widthOf(first.get()), 186);

    auto before = add(bar.get(), u"Before", variantMissing(), 20, TextArg(u"Third"));
    EXPECT_EQ(keys(bar.get()), (std::vector<std::string>{"First", "Second", "Before", "Third"}));
    // Repeated because the panel just added does not know the bar's scale yet.
    inPixels(bar.get());
    // The new panel ends 2 before the third, at 238, and so starts at 218. That pushes the second
    // to 166 and leaves 164 for the first.
    EXPECT_EQ(leftOf(before.get()), 218);
    EXPECT_EQ(widthOf(first.get()), 164);

    third->put_Visible(VARIANT_FALSE);
    // With the third hidden, this panel of 20 is the last one visible and ends at 300.
    EXPECT_EQ(leftOf(before.get()), 280) << "a hidden panel leaves its room to the row";
    EXPECT_EQ(leftOf(third.get()), 240) << "and keeps its old place";
}

TEST_F(InfoStrip, ClicksNameThePanelUnderTheMouseWithBothEdgesInside)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    add(bar.get(), u"First");
    add(bar.get(), u"Second", variantMissing(), 50);
    auto third = add(bar.get(), u"Third", variantMissing(), 60);
    inPixels(bar.get());
    listen(bar.get());
    // The second panel covers 188 to 238 and the third starts at 240. 238 is therefore the last
    // column that still belongs to the second, and 239 lies between them.
    clickAt(238);
    clickAt(239);
    clickAt(240);
    clickAt(5);
    // Only the double-click message is sent, without a button press before it, so a single event
    // with id 2 is expected.
    mouse(WM_LBUTTONDBLCLK, 5);
    const std::vector<PanelEvent> expected{
        {1, "Second", 238, 10}, {1, "Third", 240, 10}, {1, "First", 5, 10}, {2, "First", 5, 10}};
    EXPECT_EQ(m_events, expected) << "the gap at 239 belongs to no panel";

    third->put_ToolTipText(Bstr(u"Clock").get());
    // The tooltip is read from the bar's site and not from the panel: the bar passes the text of
    // the panel under the mouse on to its container.
    mouse(WM_MOUSEMOVE, 250);
    Bstr tip;
    CControlHost::GetSite(m_window)->get_ToolTipText(tip.put());
    EXPECT_EQ(tip.utf8(), "Clock");
    mouse(WM_MOUSEMOVE, 239);
    CControlHost::GetSite(m_window)->get_ToolTipText(tip.put());
    EXPECT_EQ(tip.utf8(), "Clock") << "over a gap the last tooltip stays";
}

TEST_F(InfoStrip, TheSetAnswersKeysAndPositionsWithTheCollectionsErrors)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    add(bar.get(), u"Alpha", TextArg(u"some text"));
    ComPtr<_CPanel> panel;
    // A position outside the row and an unknown key fail with different errors, and callers can
    // tell them apart.
    EXPECT_EQ(bar->get_Item(variantNumber(2), &panel), ItemCollection::kSubscriptOutOfRange);
    TextArg missingKey(u"Beta");
    EXPECT_EQ(bar->get_Item(missingKey, &panel), ItemCollection::kInvalidArgument);
    VARIANT_BOOL exists = VARIANT_TRUE;
    bar->get_PanelExists(missingKey, &exists);
    EXPECT_EQ(exists, VARIANT_FALSE);
    // Removing a panel that does not exist counts as success and leaves the row as it was.
    EXPECT_EQ(bar->PanelRemove(missingKey), S_OK);
    // Differs from \"Alpha\" only in case, which still makes it a duplicate. The failed add must
    // leave the count at 1.
    Bstr sameKey(u"ALPHA");
    EXPECT_EQ(bar->PanelAdd(sameKey.get(), variantMissing(), 0, variantMissing(), &panel), ItemCollection::kDuplicateKey);
    LONG count = 0;
    bar->get_PanelCount(&count);
    EXPECT_EQ(count, 1);
    auto second = add(bar.get(), u"Second", TextArg(u"some text"));
    EXPECT_FALSE(flag(&_CPanel::get_AutoFit, second.get()));
    // 25 is what a panel with empty content measures, so anything above it must come from the
    // text.
    EXPECT_GT(widthOf(second.get()), 25) << "its width is measured from the text";
}

TEST_F(InfoStrip, RemovingTheAutoFitPanelHandsItToTheFirstPanel)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    auto first = add(bar.get(), u"First", variantMissing(), 30);
    auto second = add(bar.get(), u"Second", variantMissing(), 40);
    auto third = add(bar.get(), u"Third", variantMissing(), 50);
    inPixels(bar.get());
    // Only one panel can be the auto-fit one: setting it here takes it from the first panel.
    third->put_AutoFit(VARIANT_TRUE);
    EXPECT_FALSE(flag(&_CPanel::get_AutoFit, first.get()));
    // The removed panel held the auto-fit flag, so the first panel in the row receives it. The
    // second then stands last, at 300 - 40 = 260.
    bar->PanelRemove(variantNumber(3));
    EXPECT_TRUE(flag(&_CPanel::get_AutoFit, first.get()));
    EXPECT_EQ(leftOf(second.get()), 260);
    // This time the auto-fit panel is itself the first in the row, and no other panel inherits the
    // flag.
    bar->PanelRemove(TextArg(u"first"));
    EXPECT_FALSE(flag(&_CPanel::get_AutoFit, second.get()));
    EXPECT_EQ(leftOf(second.get()), 260) << "without an auto-fit panel the row stands right";
    EXPECT_EQ(widthOf(second.get()), 40);
}

TEST_F(InfoStrip, PanelFlagsChangeOnlyAsTheirRulesAllow)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    auto fit = add(bar.get(), u"Fit");
    auto other = add(bar.get(), u"Other", variantMissing(), 40);
    inPixels(bar.get());
    EXPECT_TRUE(flag(&_CPanel::get_Visible, other.get()));
    EXPECT_FALSE(flag(&_CPanel::get_Enabled, other.get()));
    EXPECT_FALSE(flag(&_CPanel::get_AutoSize, other.get()));
    ULONG colour = 1;
    other->get_ForeColor(&colour);
    EXPECT_EQ(colour, 0u);
    // The put is accepted but has no effect: the alignment reads back as centred.
    other->put_PictureAlign(estbpaLeft);
    ESBPictureAlignments align{};
    other->get_PictureAlign(&align);
    EXPECT_EQ(align, estbpaVCenter);

    const float fitWidth = widthOf(fit.get());
    // The rule is tried on both kinds of panel, the auto-fit one and the fixed one.
    for (auto* panel : {fit.get(), other.get()}) {
        const float width = widthOf(panel);
        panel->put_Width(-5);
        EXPECT_EQ(widthOf(panel), width) << keyOf(panel) << ": a negative width";
    }
    fit->put_Width(30);
    EXPECT_EQ(widthOf(fit.get()), fitWidth) << "the auto-fit panel's width is the row's";
    // A fixed panel that is last in the row grows to the left: 300 - 70 = 230.
    other->put_Width(70);
    EXPECT_EQ(widthOf(other.get()), 70);
    EXPECT_EQ(leftOf(other.get()), 230);

    // The flag leaves a panel only when another panel takes it, as happens further down.
    fit->put_AutoFit(VARIANT_FALSE);
    EXPECT_TRUE(flag(&_CPanel::get_AutoFit, fit.get())) << "False never clears it";
    // Auto-fit and auto-size exclude each other. On the auto-fit panel the put is ignored, and an
    // auto-size panel that becomes the auto-fit one loses auto-size.
    fit->put_AutoSize(VARIANT_TRUE);
    EXPECT_FALSE(flag(&_CPanel::get_AutoSize, fit.get()));
    other->put_AutoSize(VARIANT_TRUE);
    other->put_Width(10);
    EXPECT_NE(widthOf(other.get()), 10) << "an auto-size panel follows its text";
    other->put_AutoFit(VARIANT_TRUE);
    EXPECT_FALSE(flag(&_CPanel::get_AutoFit, fit.get()));
    EXPECT_FALSE(flag(&_CPanel::get_AutoSize, other.get()));

    other->put_Freez(VARIANT_TRUE);
    // Even a null font clears the freeze.
    other->putref_Font(nullptr);
    EXPECT_FALSE(flag(&_CPanel::get_Freez, other.get())) << "a font put always unfreezes";

    // The caption is stored as text and not converted: \"42\" must come back as a string and not
    // as a number.
    other->put_Caption(Bstr(u"42").get());
    VARIANT value;
    VariantInit(&value);
    other->get_Value(&value);
    EXPECT_EQ(value.vt, VT_BSTR);
    VariantClear(&value);
}

TEST_F(InfoStrip, IndentsRoundToWholePixelsOfTheScale)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    bar->put_ScaleMode(1);
    auto panel = add(bar.get(), u"Panel");
    const auto ratio = static_cast<float>(TwipsPerPixelX());
    panel->put_IndentLeft(4 * ratio);
    float indent = 0;
    panel->get_IndentLeft(&indent);
    EXPECT_FLOAT_EQ(indent, 4 * ratio);
    // 4.47 pixels round down to 4. At 15 twips per pixel, 67.05 twips go in and 60 come back.
    panel->put_IndentLeft(4.47f * ratio);
    panel->get_IndentLeft(&indent);
    EXPECT_FLOAT_EQ(indent, 4 * ratio);
    bar->put_ScaleMode(3);
    // The same stored indent now reads as 4, so the unit is applied when the value is read.
    panel->get_IndentLeft(&indent);
    EXPECT_FLOAT_EQ(indent, 4) << "in pixels after the scale mode changed";
}

TEST_F(InfoStrip, BarPropertiesReachTheirPanels)
{
    auto bar = place();
    ASSERT_TRUE(bar);
    auto battery = item(bar.get(), TextArg(u"ReraBattery1"));
    // Panels start disabled, so this one is enabled first to make the bar's put visible in it.
    battery->put_Enabled(VARIANT_TRUE);
    bar->put_Enabled(VARIANT_FALSE);
    EXPECT_FALSE(flag(&_CPanel::get_Enabled, battery.get()));
    EXPECT_FALSE(::IsWindowEnabled(m_window));

    auto time = item(bar.get(), TextArg(u"Time"));
    // \"Time\" is the last standard panel and is drawn last, so its colour is the one left on the
    // bar.
    time->put_ForeColor(0x0000FF);
    bar->Draw();
    ULONG colour = 0;
    bar->get_ForeColor(&colour);
    EXPECT_EQ(colour, 0x0000FFu) << "the colour of the last panel drawn";
    // Only panels whose colour equals the bar's current one change. The bar holds 0x0000FF at this
    // point, which matches the time panel but not the battery panel with its 0.
    bar->put_ForeColor(0x00FF00);
    time->get_ForeColor(&colour);
    EXPECT_EQ(colour, 0x00FF00u) << "the panel showed the bar's current colour";
    battery->get_ForeColor(&colour);
    EXPECT_EQ(colour, 0u) << "the others keep theirs";

    VARIANT_BOOL standard = VARIANT_FALSE;
    // The put reports success although the mode stays as it was, so a caller cannot learn from the
    // result that it was ignored.
    EXPECT_EQ(bar->put_QvtStatusBar(VARIANT_FALSE), S_OK);
    bar->get_QvtStatusBar(&standard);
    EXPECT_EQ(standard, VARIANT_TRUE) << "a design-time property, ignored while running";
}

// Each panel the bar redraws for the new colour leaves that colour on the bar's surface; the
// panels after it must still be compared with the colour the bar had.
TEST_F(InfoStrip, EveryPanelShowingTheBarsColourFollowsIt)
{
    auto bar = place();
    ASSERT_TRUE(bar);
    bar->Draw();
    ULONG before = 0;
    bar->get_ForeColor(&before);
    bar->put_ForeColor(0x00FF00);
    // Several panels are read on purpose: if the comparison used the colour left by the first
    // redraw, the later ones would no longer match and would keep their old colour.
    for (const char16_t* key : {u"Default", u"Lockout", u"Date", u"Time"}) {
        auto panel = item(bar.get(), TextArg(key));
        ULONG colour = 0;
        panel->get_ForeColor(&colour);
        EXPECT_EQ(colour, 0x00FF00u) << std::string(key, key + std::char_traits<char16_t>::length(key))
                                     << " showed " << before;
    }
}

TEST_F(InfoStrip, ASiblingNamedAfterABoundedPanelIsMovedIntoItAndFollowsItsVisibility)
{
    auto empty = placeEmpty();
    ASSERT_TRUE(empty);
    // Saved now, because placing the second bar overwrites m_window.
    HWND sibling = m_window;
    ComPtr<_XInfoStrip> bar;
    auto battery = batteryOfABarBeside(sibling, bar);
    ASSERT_TRUE(battery);
    float left = 0, top = 0, width = 0, height = 0;
    battery->get_ScaleLeft(&left), battery->get_ScaleTop(&top), battery->get_ScaleWidth(&width);
    battery->get_ScaleHeight(&height);
    float siblingLeft = 0, siblingTop = 0, siblingWidth = 0;
    auto* site = CControlHost::GetSite(sibling);
    site->get_Left(&siblingLeft), site->get_Top(&siblingTop), site->get_Width(&siblingWidth);
    EXPECT_FLOAT_EQ(siblingLeft, left);
    EXPECT_FLOAT_EQ(siblingTop, top);
    EXPECT_FLOAT_EQ(siblingWidth, width);

    battery->put_Visible(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(sibling));
    // Connected after the hide, so the events recorded come from showing the panel again.
    listen(bar.get());
    // The bar has to use the value the handler writes back, which puts the sibling 150 to the
    // right of the panel's own left.
    m_boundingShift = 150;
    battery->put_Visible(VARIANT_TRUE);
    EXPECT_TRUE(::IsWindowVisible(sibling));
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back().key, "ReraBattery1");
    site->get_Left(&siblingLeft);
    battery->get_ScaleLeft(&left);
    EXPECT_FLOAT_EQ(siblingLeft, left + 150) << "the host moved it in PanelBounding";
}

TEST_F(InfoStrip, TheBagKeepsTheBarsOwnPropertiesAndTheStandardMode)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    bar->put_BackColor(0x00123456);
    bar->put_Enabled(VARIANT_FALSE);
    auto bag = ComObject<MemoryBag>::make();
    // Both flags are set, and the second asks for all properties, yet values equal to their
    // defaults are still left out.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(bar.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"ForeColor"), 0u) << "a value equal to its default is not stored";
    ::DestroyWindow(m_window);
    auto loaded = place("XInfoStripLib.XInfoStrip", bag.get());
    ASSERT_TRUE(loaded);
    ULONG back = 0;
    loaded->get_BackColor(&back);
    EXPECT_EQ(back, 0x00123456u);
    VARIANT_BOOL value = VARIANT_TRUE;
    loaded->get_Enabled(&value);
    EXPECT_EQ(value, VARIANT_FALSE);
    // The standard mode travels in the bag too; without it the new bar would come up with its five
    // panels.
    loaded->get_QvtStatusBar(&value);
    EXPECT_EQ(value, VARIANT_FALSE);
    // Starts at -1 so that a getter which writes nothing cannot pass for an empty row.
    LONG count = -1;
    loaded->get_PanelCount(&count);
    EXPECT_EQ(count, 0) << "the row is rebuilt at every load, empty without the standard mode";
}

TEST_F(InfoStrip, APanelDrawsItsEdgeAndItsPictureScaledDownToFit)
{
    auto bar = placeEmpty();
    ASSERT_TRUE(bar);
    // As the first panel it becomes the auto-fit one despite its width of 100, so it starts at the
    // left edge of the bar and its inner area at column 1.
    auto panel = add(bar.get(), u"Picture", variantMissing(), 100);
    add(bar.get(), u"Right", variantMissing(), 100);
    QImage big(40, 40, QImage::Format_RGB32);
    big.fill(QColor(255, 0, 0));
    panel->putref_Picture(PictureFromImage(big).get());
    // A white background holds no pure red, so the red pixels counted below are those of the
    // picture.
    bar->put_BackColor(0x00FFFFFF);
    bar->Refresh();
    QImage shot = duve::testing::captureWindow(m_window);
    ASSERT_FALSE(shot.isNull());
    const QRgb red = qRgb(255, 0, 0);
    // The bar is 20 high and the edge takes one row above and one below, which leaves 18. The
    // square picture shrinks in both directions, giving 324 red pixels.
    EXPECT_EQ(duve::testing::countColour(shot, red), 18 * 18) << "40 pixels scaled into an inner height of 18";
    EXPECT_EQ(shot.pixel(5, 0), duve::testing::rgbOf(::GetSysColor(COLOR_3DSHADOW))) << "the sunken edge's top";

    QImage small(6, 6, QImage::Format_RGB32);
    small.fill(QColor(255, 0, 0));
    panel->putref_Picture(PictureFromImage(small).get());
    shot = duve::testing::captureWindow(m_window);
    EXPECT_EQ(duve::testing::countColour(shot, red), 36) << "a smaller picture keeps its size";
    // The inner area starts at row 1 and the picture 6 rows below that, so row 7 is its first and
    // row 6 still shows the background.
    EXPECT_EQ(shot.pixel(1, 7), red) << "centred: (18 - 6) / 2 below the inner top";
    EXPECT_EQ(shot.pixel(1, 6), qRgb(255, 255, 255));
}

TEST_F(InfoStrip, ABarNamedAfterItsOwnBoundedPanelArrangesItselfOnce)
{
    // A standard bar on the form named like the battery panel: showing it from the other bar's
    // arrangement makes it arrange itself, and so show itself, from inside its own arrangement.
    auto named = place();
    ASSERT_TRUE(named);
    // Kept because the second bar takes over m_window, while the visibility checks are about this
    // first bar.
    HWND namedWindow = m_window;
    ComPtr<_XInfoStrip> bar;
    auto battery = batteryOfABarBeside(namedWindow, bar);
    ASSERT_TRUE(battery);
    battery->put_Visible(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(namedWindow));
    // If the nested arrangement started another one without limit, this call would not return and
    // the check after it would not be reached.
    battery->put_Visible(VARIANT_TRUE);
    EXPECT_TRUE(::IsWindowVisible(namedWindow));
}

TEST_F(InfoStrip, APanelThatOutlivesItsBarStillWorks)
{
    // Declared outside the block, so this reference is the one that survives when the bar's own
    // reference and window are gone.
    ComPtr<_CPanel> panel;
    {
        auto bar = place();
        ASSERT_TRUE(bar);
        panel = item(bar.get(), TextArg(u"Default"));
        ::DestroyWindow(m_window);
    }
    ASSERT_TRUE(panel);
    // These puts would normally make the bar arrange or redraw its row. With the bar gone they
    // must still succeed and keep the value in the panel.
    EXPECT_EQ(panel->put_Caption(Bstr(u"after the bar").get()), S_OK);
    EXPECT_EQ(panel->put_Visible(VARIANT_FALSE), S_OK);
    EXPECT_EQ(captionOf(panel.get()), "after the bar");
}

} // namespace

namespace {

TEST_F(InfoStrip, APanelWritesItsValueWithItsFormatText)
{
    auto bar = place();
    ASSERT_TRUE(bar);
    ComPtr<_CPanel> panel = item(bar.get(), TextArg(u"Default"));
    ASSERT_TRUE(panel);
    // The expected texts show how the format reads the value: the percent form multiplies 0.256 by
    // 100, a zero is \"No\", and 1.5 taken as a date is a day and a half, so its time is noon.
    struct Case {
        Variant value;
        const char16_t* format;
        const char* expected;
    };
    const Case cases[] = {
        {Variant(1234.5), u"#,##0.00", "1,234.50"},
        {Variant(0.256), u"0.0%", "25.6%"},
        {Variant(std::int32_t(0)), u"Yes/No", "No"},
        {Variant(1.5), u"hh:nn", "12:00"},
    };
    for (const auto& c : cases) {
        // Between the two puts the panel holds the new value with the format of the case before,
        // so the caption is read only after both.
        ASSERT_EQ(panel->put_Value(*c.value.get()), S_OK);
        ASSERT_EQ(panel->put_Format(*Variant(c.format).get()), S_OK);
        EXPECT_EQ(captionOf(panel.get()), c.expected) << utf16ToUtf8(c.format);
    }
}

} // namespace
