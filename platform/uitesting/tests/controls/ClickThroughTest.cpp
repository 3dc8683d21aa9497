// Real clicks on a check box that lies under another control made before it (so above it in the
// stack): frames and labels let the click through, as on Windows; controls that want the mouse
// keep it.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/uitesting/RealInput.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct CoverCase {
    const char* reason;
    LPCWSTR className;
    DWORD style;
    bool reachesCheckBox;
};

void PrintTo(const CoverCase& c, std::ostream* out)
{
    *out << c.reason;
}

class ClickThrough : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ClickThrough, ACheckBoxUnderAFrameTogglesOnAClick)
{
    const auto& c = GetParam();
    NotificationLog log;
    auto cover = log.create(c.className, c.style, 10, 10, 200, 120, 6, u"Frame");
    if (std::u16string_view(c.className) == WC_TABCONTROLW) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<LPWSTR>(u"Page");
        SendMessageW(cover, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&tab));
    }
    auto box = log.create(WC_BUTTONW, BS_AUTOCHECKBOX, 30, 60, 120, 20, 7, u"Averaging");
    ASSERT_TRUE(cover && box);
    duve::testing::tap(box, POINT{10, 10});
    duve::testing::pumpQueued();
    const auto expected = static_cast<LRESULT>(c.reachesCheckBox ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), expected) << c.reason;
    EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Controls, ClickThrough,
    ::testing::Values(CoverCase{"a group box frames controls", WC_BUTTONW, BS_GROUPBOX, true},
        CoverCase{"a plain static is a label", WC_STATICW, SS_LEFT, true},
        CoverCase{"a tab control's page area holds the page's controls", WC_TABCONTROLW, 0, true},
        CoverCase{"a static that notifies takes its clicks", WC_STATICW, SS_LEFT | SS_NOTIFY, false},
        CoverCase{"a list box takes its clicks", WC_LISTBOXW, 0, false}));

} // namespace

namespace {

struct TapCase {
    const char* reason;
    LPCWSTR className;
    DWORD style;
};

void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.reason;
}

class QuickTap : public ::testing::TestWithParam<TapCase> {};

// A touch tap on a busy program queues the release behind the press: whatever the press
// captured, the release lets go, and the next click elsewhere reaches its own window.
TEST_P(QuickTap, APressAndReleaseQueuedTogetherLeaveNoCapture)
{
    const auto& c = GetParam();
    NotificationLog log;
    auto control = log.create(c.className, c.style, 10, 10, 120, 80, 7, u"Control");
    auto other = log.create(WC_BUTTONW, BS_AUTOCHECKBOX, 200, 10, 120, 20, 8, u"Other");
    ASSERT_TRUE(control && other);
    duve::testing::tap(control, POINT{60, 10});
    duve::testing::pumpQueued();
    EXPECT_EQ(GetCapture(), nullptr) << c.reason;
    duve::testing::tap(other, POINT{10, 10});
    duve::testing::pumpQueued();
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED)) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Controls, QuickTap,
    ::testing::Values(TapCase{"a push button", WC_BUTTONW, BS_PUSHBUTTON},
        TapCase{"a check box", WC_BUTTONW, BS_AUTOCHECKBOX},
        TapCase{"an edit selecting text", WC_EDITW, ES_MULTILINE},
        TapCase{"a list box choosing an item", WC_LISTBOXW, LBS_NOTIFY},
        TapCase{"a scroll bar's arrow", WC_SCROLLBARW, SBS_HORZ},
        TapCase{"a trackbar's thumb", TRACKBAR_CLASSW, 0},
        TapCase{"an up-down control's arrow", UPDOWN_CLASSW, 0}));

} // namespace
