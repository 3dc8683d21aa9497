// The custom-control window classes exist while the library is loaded: a window made by class
// name gets its control object, and after the library leaves the names are unknown.

#include "ruro/Ruro/CSelButton.h"
#include "ruro/Ruro/RuroLibrary.h"

#include <gtest/gtest.h>

namespace {

HWND createByClass(const char16_t* name, HWND parent)
{
    return ::CreateWindowExW(0, name, u"", WS_CHILD | WS_VISIBLE, 0, 0, 120, 120, parent, nullptr, nullptr, nullptr);
}

class RuroWindowClassesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "host", WS_OVERLAPPED, 0, 0, 300, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
};

TEST_F(RuroWindowClassesTest, ClassNamesMakeTheirControlsWhileTheLibraryIsLoaded)
{
    for (const char16_t* name : {u"SELBUTTON"}) {
        HWND window = createByClass(name, m_parent.GetSafeHwnd());
        ASSERT_NE(window, nullptr);
        EXPECT_NE(dynamic_cast<CSelButton*>(CWnd::FromHandlePermanent(window)), nullptr);
        // The object made for the window goes with it.
        ::DestroyWindow(window);
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    }
}

TEST_F(RuroWindowClassesTest, ClassNamesAreUnknownAfterTheLibraryLeaves)
{
    ruroDetach();
    HWND window = createByClass(u"SELBUTTON", m_parent.GetSafeHwnd());
    ruroAttach();
    EXPECT_EQ(window, nullptr);
    HWND again = createByClass(u"SELBUTTON", m_parent.GetSafeHwnd());
    EXPECT_NE(again, nullptr) << "loading again registers them again";
    ::DestroyWindow(again);
}

} // namespace
