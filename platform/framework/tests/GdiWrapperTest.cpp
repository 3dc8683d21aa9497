/*
 * Draws into a memory bitmap through the GDI wrappers and reads pixels and handles back, then
 * checks region and rectangle arithmetic and the application's busy state. Selecting an object
 * returns the one it displaces, and that one has to be selected again before the bitmap and pen go
 * out of scope.
 */
#include "platform/framework/CDC.h"
#include "platform/framework/CWaitCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiWrappers, SelectObjectHandsBackThePreviousObjectWithoutOwningIt)
{
    CDC screen;
    // This DC is borrowed with GetDC, so at the end it is detached and released rather than
    // deleted by the wrapper.
    screen.Attach(::GetDC(nullptr));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 20, 10));
    CBitmap* previousBitmap = memory.SelectObject(&bitmap);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* previousPen = memory.SelectObject(&red);
    ASSERT_NE(previousPen, nullptr);
    HGDIOBJ stockPen = previousPen->GetSafeHandle();

    memory.FillSolidRect(0, 0, 20, 10, RGB(255, 255, 255));
    memory.MoveTo(0, 5);
    // The end point is not drawn: the line covers x 0 to 19 on row 5, which leaves row 2 white.
    memory.LineTo(20, 5);
    EXPECT_EQ(memory.GetPixel(10, 5), RGB(255, 0, 0));
    EXPECT_EQ(memory.GetPixel(10, 2), RGB(255, 255, 255));
    CPen* back = memory.SelectObject(previousPen);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSafeHandle(), red.GetSafeHandle()) << "the pen that was selected comes back";
    EXPECT_EQ(::GetCurrentObject(memory, OBJ_PEN), stockPen);
    memory.SelectObject(previousBitmap);
    memory.DeleteDC();
    ::ReleaseDC(nullptr, screen.Detach());
}

TEST(GdiWrappers, RegionsAndRectangles)
{
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 10, 10));
    EXPECT_TRUE(region.PtInRegion(5, 5));
    EXPECT_FALSE(region.PtInRegion(10, 10)) << "right and bottom are outside";
    CRect rect(10, 20, 4, 2);
    rect.NormalizeRect();
    EXPECT_EQ(rect, CRect(4, 2, 10, 20));
    // (4, 2, 10, 20) shrinks on both sides to (5, 4, 9, 18), hence 4 by 14 with (5, 4) as its
    // inside corner.
    rect.DeflateRect(1, 2);
    EXPECT_EQ(rect.Size(), CSize(4, 14));
    EXPECT_TRUE(rect.PtInRect(CPoint(5, 4)));
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 9)), CPoint(-3, 9));
}

TEST(WaitCursor, MarksTheApplicationBusyForItsLifetime)
{
    CWinApp app("busy");
    {
        CWaitCursor wait;
        EXPECT_TRUE(app.IsWaitCursor());
        CWaitCursor nested;
    }
    EXPECT_FALSE(app.IsWaitCursor());
}

} // namespace
