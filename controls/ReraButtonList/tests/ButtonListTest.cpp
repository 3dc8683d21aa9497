/*
 * Drives the hosted button list through its COM interface and real clicks, then checks window
 * positions, enabled states, captured pixels and events. A test places the control in a popup
 * parent, fills its collection and refreshes it, and then reads the child windows through the
 * implementation pointer kept by the fixture. Expected positions are in pixels at 15 twips each
 * and rest on a pitch of 135 pixels per entry. The later tests compare captures made before and
 * after scrolling, because stale drawing does not show in window rectangles.
 */
#include "controls/ReraButtonList/CButtonList.h"

#include "controls/ReraButtonList/ReraButtonListDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

namespace {

using namespace rerabuttonlist;

using duve::testing::MemoryBag;
using duve::testing::click;
using duve::testing::rectIn;
using duve::testing::variantMissing;
using duve::testing::variantNumber;
using duve::testing::variantText;

// IsWindowEnabled promises only a nonzero result, so it is compared with FALSE rather than TRUE.
bool enabled(HWND window) { return ::IsWindowEnabled(window) != FALSE; }

// Holds one parent window per test and the control placed last. Placing another control overwrites
// m_window and m_list, so tests that place several destroy the earlier window first.
class ButtonList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ReraButtonList", "Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 700, 200, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Widths in pixels at 15 twips a pixel: 447 is the designed 6705 twips.
    ComPtr<_ButtonList> place(int width = 447, int height = 92, IPropertyBag* bag = nullptr,
        LPCTSTR name = "ReraButtonList.ButtonList")
    {
        // Starting from a failure code makes the check below fail if CreateControl leaves hr
        // unwritten.
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(0, 0, width, height), 3, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        // The temporary interface pointer is released at the end of this statement, so m_list
        // holds no reference of its own. It may be used only while the control placed last is
        // alive; after its window is destroyed, place must run again first.
        m_list = static_cast<CButtonList*>(comQuery<IHostedControl>(control).get());
        return comQuery<_ButtonList>(control);
    }
    // Replaces the entries with count keyless ones and rebuilds the row. The old entries are
    // cleared first, so a second fill gives exactly count entries instead of adding to them. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void fill(_ButtonList* list, int count)
    {
        ComPtr<_colButtons> entries;
        list->get_ListButtons(entries.put());
        entries->Clear();
        for (int i = 0; i < count; ++i) {
            VARIANT caption = variantText(u"App");
            ComPtr<_CButton> added;
            ASSERT_EQ(entries->Add(caption, variantMissing(), variantMissing(), variantMissing(), variantMissing(), added.put()), S_OK);
            VariantClear(&caption);
        }
        ASSERT_EQ(list->RefreshButtons(), S_OK);
    }
    std::vector<bool> visibleButtons() const
    {
        std::vector<bool> visible;
        for (size_t i = 0; i < m_list->ButtonCount(); ++i)
            visible.push_back(::IsWindowVisible(m_list->ButtonWindow(i)) != FALSE);
        return visible;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    CButtonList* m_list = nullptr;
};

// With no entries one button window still exists but is hidden, and the strip keeps the width of
// one pitch. The loop creates the control by program name and by class ID to show that both lead
// to the same control.
TEST_F(ButtonList, AnEmptyListShowsNoButtonOnAStripOnePitchWide)
{
    for (LPCTSTR name : {"ReraButtonList.ButtonList", "{2833D361-6FD4-42F5-8DBD-10EC0B248D6B}"}) {
        auto list = place(447, 92, nullptr, name);
        ASSERT_TRUE(list) << name;
        fill(list.get(), 0);
        EXPECT_EQ(visibleButtons(), std::vector<bool>{false});
        const RECT strip = rectIn(m_list->StripWindow(), m_list->ViewportWindow());
        EXPECT_EQ(strip.right - strip.left, 135) << "2025 twips";
        EXPECT_FALSE(enabled(m_list->ScrollLeftWindow()));
        EXPECT_FALSE(enabled(m_list->ScrollRightWindow()));
        ::DestroyWindow(m_window);
    }
}

TEST_F(ButtonList, ButtonsStandOnePitchApartWithABandAboveAndBelow)
{
    auto list = place();
    fill(list.get(), 3);
    // A button's left edge is 3 + 135 * i: 3, 138, 273. Each is 132 pixels wide, which leaves a
    // gap of 3 before the next. In a height of 92, the edges at 3 and 89 leave bands of 3 pixels,
    // or 45 twips.
    const int lefts[] = {3, 138, 273};
    for (size_t i = 0; i < 3; ++i) {
        const RECT rect = rectIn(m_list->ButtonWindow(i), m_list->StripWindow());
        EXPECT_EQ(rect.left, lefts[i]) << "button " << i;
        EXPECT_EQ(rect.right - rect.left, 132) << "button " << i;
        EXPECT_EQ(rect.top, 3) << "button " << i;
        EXPECT_EQ(rect.bottom, 89) << "button " << i << ": 45 twips free below";
    }
    const RECT viewport = rectIn(m_list->ViewportWindow(), m_window);
    EXPECT_EQ(viewport.left, 45);
    EXPECT_EQ(viewport.right, 403) << "one pixel under the right arrow button";
    const RECT right = rectIn(m_list->ScrollRightWindow(), m_window);
    EXPECT_EQ(right.left, 402);
}

TEST_F(ButtonList, TheArrowsAreEnabledByWhatLiesOutsideTheViewport)
{
    struct Case {
        const char* what;
        int width;
        int entries;
        bool left;
        bool right;
    };
    // Viewport widths: 500 pixels gives 411 (6165 twips), 390 gives 301 (4515 twips).
    const Case cases[] = {
        {"three entries in a wide viewport", 500, 3, false, false},
        {"six entries in 4515 twips", 390, 6, false, true},
    };
    // The viewport is 89 pixels narrower than the control. Three entries take 3 * 135 = 405 pixels
    // and fit in 411, so neither arrow is needed; six take 810 and pass the right edge of 301. At
    // the start of the row nothing lies to the left.
    for (const auto& c : cases) {
        auto list = place(c.width);
        fill(list.get(), c.entries);
        EXPECT_EQ(enabled(m_list->ScrollLeftWindow()), c.left) << c.what;
        EXPECT_EQ(enabled(m_list->ScrollRightWindow()), c.right) << c.what;
        ::DestroyWindow(m_window);
    }
    auto list = place(390);
    fill(list.get(), 6);
    click(m_list->ScrollRightWindow());
    EXPECT_TRUE(enabled(m_list->ScrollLeftWindow()));
    // One click moves the strip by a whole pitch, so its left edge goes from 0 to -135, and the
    // opposite click brings it back.
    EXPECT_EQ(rectIn(m_list->StripWindow(), m_list->ViewportWindow()).left, -135);
    click(m_list->ScrollLeftWindow());
    EXPECT_FALSE(enabled(m_list->ScrollLeftWindow()));
    EXPECT_EQ(rectIn(m_list->StripWindow(), m_list->ViewportWindow()).left, 0);
}

TEST_F(ButtonList, RefreshingRebuildsTheRowFromTheStart)
{
    auto list = place(390);
    fill(list.get(), 5);
    click(m_list->ScrollRightWindow());
    // The refresh runs while the row is scrolled by one entry, so that a scroll position kept by
    // mistake would show as -135 below.
    ASSERT_EQ(list->RefreshButtons(), S_OK);
    EXPECT_EQ(visibleButtons(), std::vector<bool>(5, true));
    EXPECT_EQ(rectIn(m_list->StripWindow(), m_list->ViewportWindow()).left, 0) << "scrolled back";
    // The fifth button stands at 3 + 4 * 135 = 543, measured from the strip, so scrolling does not
    // affect it.
    EXPECT_EQ(rectIn(m_list->ButtonWindow(4), m_list->StripWindow()).left, 543);
    fill(list.get(), 2);
    EXPECT_EQ(m_list->ButtonCount(), 2u) << "buttons 4, 3 and 2 are destroyed";
    EXPECT_EQ(visibleButtons(), std::vector<bool>(2, true));
}

TEST_F(ButtonList, TheEntryButtonsShowInTheViewport)
{
    auto list = place();
    fill(list.get(), 2);
    const QImage image = duve::testing::captureWindow(m_window);
    ASSERT_FALSE(image.isNull());
    // Each entry button draws a black outline; the viewport starts at 45 pixels.
    EXPECT_EQ(image.pixel(45 + 3, 40), qRgb(0, 0, 0)) << "the first button's left edge";
    // The second button starts one pitch further, at 45 + 138 = 183. Row 40 lies between the
    // buttons' top at 3 and bottom at 89, so it crosses the vertical edge and not a corner.
    EXPECT_EQ(image.pixel(45 + 138, 40), qRgb(0, 0, 0)) << "the second button's left edge";
}

TEST_F(ButtonList, TheControlSnapsBackToItsMinimumSize)
{
    // Both sizes asked for are below the minimum, so width and height are each corrected: 100 to
    // 135 and 10 to 20.
    auto list = place(100, 10);
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.right, 135) << "three arrow buttons";
    EXPECT_EQ(client.bottom, 20);
}

TEST_F(ButtonList, ButtonClickCarriesTheZeroBasedIndex)
{
    auto list = place();
    fill(list.get(), 3);
    std::vector<LONG> clicks;
    auto sink = DispatchSink<__ButtonList>::create();
    sink->on(rerabuttonlist::dispid::__ButtonList::ButtonClick,
        [&](const EventArgs& args) { clicks.push_back(args.toLong(0)); });
    ComPtr<IConnectionPoint> point;
    comQuery<IConnectionPointContainer>(list.get())->FindConnectionPoint(IID___ButtonList, point.put());
    DWORD cookie = 0;
    point->Advise(static_cast<__ButtonList*>(sink.get()), &cookie);
    // Clicking the first and third buttons but not the second tells an index from a click counter,
    // which would give 0 and 1, and from one-based numbering, which would give 1 and 3.
    click(m_list->ButtonWindow(0));
    click(m_list->ButtonWindow(2));
    EXPECT_EQ(clicks, (std::vector<LONG>{0, 2}));
    // The handler writes to a local vector, so the sink is disconnected before that vector goes
    // out of scope.
    point->Unadvise(cookie);
}

TEST_F(ButtonList, DisablingReachesTheEntryButtonsButNotTheArrows)
{
    auto list = place(390);
    // Six entries in the narrow viewport leave the right arrow enabled beforehand; with a row that
    // fits, the last check could not tell the two rules apart.
    fill(list.get(), 6);
    list->put_Enabled(VARIANT_FALSE);
    for (size_t i = 0; i < m_list->ButtonCount(); ++i)
        EXPECT_FALSE(enabled(m_list->ButtonWindow(i))) << "button " << i;
    EXPECT_TRUE(enabled(m_list->ScrollRightWindow())) << "the scrolling rule still holds";
}

TEST_F(ButtonList, TheEntriesAreAKeyedCollection)
{
    auto list = place();
    ComPtr<_colButtons> entries;
    list->get_ListButtons(entries.put());
    VARIANT caption = variantText(u"Trace");
    VARIANT appName = variantText(u"OTDR");
    VARIANT key = variantText(u"otdr");
    ComPtr<_CButton> added;
    ASSERT_EQ(entries->Add(caption, variantMissing(), appName, variantMissing(), key, added.put()), S_OK);
    // Only the key matters for a duplicate. The refused entry must not be kept either, which the
    // count of 1 further down confirms.
    EXPECT_EQ(entries->Add(caption, variantMissing(), appName, variantMissing(), key, added.put()), ItemCollection::kDuplicateKey);
    VARIANT upper = variantText(u"OTDR");
    ComPtr<_CButton> found;
    ASSERT_EQ(entries->get_Item(upper, found.put()), S_OK) << "keys ignore case";
    Bstr name;
    found->get_AppName(name.put());
    EXPECT_EQ(name.utf8(), "OTDR");
    Bstr appId;
    found->get_AppID(appId.put());
    EXPECT_EQ(appId.utf8(), "") << "an omitted text is empty";
    LONG count = 0;
    list->get_NbButtons(&count);
    EXPECT_EQ(count, 1);
    VARIANT other = variantText(u"none");
    // The two kinds of miss have different codes: an unknown text key is an invalid argument,
    // while a number outside the positions is a subscript out of range. Positions start at 1, so
    // with one entry both 2 and 0 are out.
    EXPECT_EQ(entries->get_Item(other, found.put()), ItemCollection::kInvalidArgument);
    EXPECT_EQ(entries->get_Item(variantNumber(2), found.put()), ItemCollection::kSubscriptOutOfRange);
    EXPECT_EQ(entries->Remove(variantNumber(0)), ItemCollection::kSubscriptOutOfRange);
    EXPECT_EQ(entries->Remove(upper), S_OK);
    entries->get_Count(&count);
    EXPECT_EQ(count, 0);
    for (VARIANT* value : {&caption, &appName, &key, &upper, &other})
        VariantClear(value);
}

TEST_F(ButtonList, TheBagKeepsTheHelpSettingsAndTheEnabledState)
{
    auto list = place();
    list->put_HelpID(77);
    list->put_HelpFile(Bstr(u"list.hlp").get());
    list->put_Enabled(VARIANT_FALSE);
    EXPECT_EQ(CWnd::FromHandle(m_list->ViewportWindow())->GetWindowContextHelpId(), 77u);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(list.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    ::DestroyWindow(m_window);
    // From here m_list is the loaded control, so the last check reads the help ID of a window that
    // got it from the bag and not from put_HelpID.
    auto loaded = place(447, 92, bag.get());
    LONG helpId = 0;
    loaded->get_HelpID(&helpId);
    EXPECT_EQ(helpId, 77);
    Bstr helpFile;
    loaded->get_HelpFile(helpFile.put());
    EXPECT_EQ(helpFile.utf8(), "list.hlp");
    // Starts as the opposite of the expected value, so a getter that writes nothing fails the
    // check.
    VARIANT_BOOL isEnabled = VARIANT_TRUE;
    loaded->get_Enabled(&isEnabled);
    EXPECT_EQ(isEnabled, VARIANT_FALSE);
    EXPECT_EQ(CWnd::FromHandle(m_list->ScrollLeftWindow())->GetWindowContextHelpId(), 77u);
}

} // namespace

namespace {

// After a tap on the right arrow the row moves left under the viewport; the arrows stay where
// they were, drawn over the control's face, the left one now enabled (its glyph black).
TEST_F(ButtonList, ScrollingKeepsTheArrowsDrawnBesideTheRow)
{
    auto list = place(447);
    fill(list.get(), 6);
    // Counts the pure black pixels inside an arrow's rectangle. The rectangle is taken relative to
    // the control window, which is also the origin of the captured image, so its coordinates index
    // the picture directly.
    const auto blackIn = [this](const QImage& picture, HWND arrow) {
        const RECT place = rectIn(arrow, m_window);
        int black = 0;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x)
                black += picture.pixel(x, y) == qRgb(0, 0, 0);
        }
        return black;
    };
    const QImage before = duve::testing::captureWindow(m_window);
    ASSERT_FALSE(before.isNull());
    // Only the right arrow is checked before the tap; at the start of the row the left one is
    // disabled, and its glyph is not expected in black.
    EXPECT_GT(blackIn(before, m_list->ScrollRightWindow()), 20) << "the right arrow's glyph";
    duve::testing::tap(m_list->ScrollRightWindow());
    duve::testing::pumpQueued();
    ASSERT_TRUE(::IsWindowEnabled(m_list->ScrollLeftWindow())) << "the row moved";
    const QImage after = duve::testing::captureWindow(m_window);
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(blackIn(after, m_list->ScrollLeftWindow()), 20) << "the left arrow's glyph, enabled";
    EXPECT_GT(blackIn(after, m_list->ScrollRightWindow()), 20) << "the right arrow's glyph";
}

// Four entries in a list three wide, scrolled to the end by two taps: where the row no longer
// reaches, the viewport shows the list's back colour, not the last entry drawn before the row moved.
TEST_F(ButtonList, WhatTheRowUncoversAsItScrollsShowsTheBackColour)
{
    auto list = place(447);
    // At one pitch per entry the row is 540 pixels long in a viewport of 358. After one tap 405
    // pixels remain, still too many; after the second 270 remain, so the row ends inside the
    // viewport and uncovers a band.
    fill(list.get(), 4);
    const COLORREF back = RGB(0, 128, 64);
    ASSERT_EQ(m_list->put_BackColor(back), S_OK);
    // The image is not needed. Capturing here gets the row drawn in its first position, so that
    // pixels left over from it could appear in the later capture.
    duve::testing::captureWindow(m_window);
    for (int tap = 0; tap < 2; ++tap) {
        duve::testing::tap(m_list->ScrollRightWindow());
        duve::testing::pumpQueued();
    }
    ASSERT_FALSE(::IsWindowEnabled(m_list->ScrollRightWindow())) << "the row's end is in view";
    const RECT strip = rectIn(m_list->StripWindow(), m_window);
    const RECT viewport = rectIn(m_list->ViewportWindow(), m_window);
    // The viewport reaches under the right arrow, which is drawn over it.
    const LONG shown = std::min(viewport.right, rectIn(m_list->ScrollRightWindow(), m_window).left);
    // Guards the count below: if the row reached the arrow, the inner loop would have no columns
    // and the count of 0 would pass without testing anything. Here the band runs from about 45 +
    // 270 = 315 to 402.
    ASSERT_LT(strip.right, shown - 20) << "the row ends inside the viewport";
    const QImage after = duve::testing::captureWindow(m_window);
    ASSERT_FALSE(after.isNull());
    int other = 0;
    for (int y = viewport.top; y < viewport.bottom; ++y) {
        for (int x = strip.right; x < shown; ++x)
            other += after.pixel(x, y) != duve::testing::rgbOf(back);
    }
    EXPECT_EQ(other, 0) << "pixels past the row's end not in the back colour";
}

} // namespace
