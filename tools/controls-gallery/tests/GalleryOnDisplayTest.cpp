// The controls gallery's dialog on a real display, in this process, tapped from outside (xdotool
// on Xvfb, as the touch screen gives input): its controls found by their class and caption.

#include "tools/controls-gallery/GalleryApp.h"
#include "tools/controls-gallery/GalleryDialog.h"
#include "tools/controls-gallery/GalleryResource.h"

#include "platform/controls/ControlTypes.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace {

namespace display = duve::testing::display;

LRESULT checkOf(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0); }

bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// Whether `first` comes before `second` among their parent's children: made first, so above it.
bool before(HWND first, HWND second)
{
    for (HWND child = first; child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == second)
            return true;
    }
    return false;
}

class ControlsGalleryOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!duve::testing::onXDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(m_gallery.Create(IDD_GALLERY));
        m_gallery.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        ASSERT_TRUE(display::shown(m_gallery.m_hWnd));
    }
    void TearDown() override
    {
        if (m_gallery.m_hWnd)
            m_gallery.DestroyWindow();
        duve::testing::pumpQueued();
    }

    // The dialog reads its replayed input and screenshot from the program's application: none here.
    CGalleryApp m_app;
    CGalleryDialog m_gallery;
};

TEST_F(ControlsGalleryOnDisplay, TapsOnTheCheckBoxInsideItsGroupBoxToggleIt)
{
    const HWND averaging = ::FindWindowExW(m_gallery.m_hWnd, nullptr, WC_BUTTONW, u"Averaging");
    const HWND group = ::FindWindowExW(m_gallery.m_hWnd, nullptr, WC_BUTTONW, u"Mode");
    ASSERT_TRUE(averaging && group);
    RECT box{}, frame{};
    ::GetWindowRect(averaging, &box);
    ::GetWindowRect(group, &frame);
    ASSERT_TRUE(inside(box, frame)) << "the check box lies inside the group box";
    ASSERT_TRUE(before(group, averaging)) << "the group box lies above it";

    const LRESULT first = checkOf(averaging);
    ASSERT_TRUE(display::tap(averaging));
    ASSERT_TRUE(display::waitFor([&] { return checkOf(averaging) != first; })) << "the first tap toggled it";
    EXPECT_EQ(checkOf(averaging), first == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ASSERT_TRUE(display::tap(averaging));
    EXPECT_TRUE(display::waitFor([&] { return checkOf(averaging) == first; })) << "the second tap toggled it back";
}

} // namespace
