// The custom-control window classes exist while the library is loaded: a window made by class
// name gets its control object, and after the library leaves the names are unknown.

#include "ruro/Ruro/CBigList.h"
#include "ruro/Ruro/CSelButton.h"
#include "ruro/Ruro/CSelList.h"
#include "ruro/Ruro/RuroLibrary.h"

#include <gtest/gtest.h>

namespace {

// Returns null when the class name is not registered, which is what the second test relies on. The
// window is a child, so a valid parent is required.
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
    // Also destroys any child window a test has left behind.
    void TearDown() override { m_parent.DestroyWindow(); }

    CWnd m_parent;
};

TEST_F(RuroWindowClassesTest, ClassNamesMakeTheirControlsWhileTheLibraryIsLoaded)
{
    struct Case {
        const char16_t* name;
        // The casts give false for a null pointer too, so a window without a control object fails
        // the same check as one with the wrong type.
        bool (*isItsControl)(CWnd*);
    };
    const Case cases[] = {
        {u"SELBUTTON", [](CWnd* w) { return dynamic_cast<CSelButton*>(w) != nullptr; }},
        {u"SELLIST", [](CWnd* w) { return dynamic_cast<CSelList*>(w) != nullptr; }},
        {u"BIGLIST", [](CWnd* w) { return dynamic_cast<CBigList*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        HWND window = createByClass(c.name, m_parent.GetSafeHwnd());
        ASSERT_NE(window, nullptr);
        // FromHandlePermanent finds only an object already attached to the window. FromHandle
        // would make a temporary wrapper and hide a missing control.
        EXPECT_TRUE(c.isItsControl(CWnd::FromHandlePermanent(window)));
        // The object made for the window goes with it.
        ::DestroyWindow(window);
        // Looks the old handle up once more: the entry in the handle map must be gone along with
        // the window.
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    }
}

TEST_F(RuroWindowClassesTest, ClassNamesAreUnknownAfterTheLibraryLeaves)
{
    // No control window exists at this point, so no class is in use when the library withdraws it.
    ruroDetach();
    HWND knob = createByClass(u"SELBUTTON", m_parent.GetSafeHwnd());
    HWND list = createByClass(u"SELLIST", m_parent.GetSafeHwnd());
    HWND bigList = createByClass(u"BIGLIST", m_parent.GetSafeHwnd());
    // The library is attached again before any result is checked, so the classes are back for the
    // tests that run later in the same process.
    ruroAttach();
    EXPECT_EQ(knob, nullptr);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(bigList, nullptr);
    // One name is enough to show that detaching and attaching can be repeated.
    HWND again = createByClass(u"SELBUTTON", m_parent.GetSafeHwnd());
    EXPECT_NE(again, nullptr) << "loading again registers them again";
    ::DestroyWindow(again);
}

} // namespace
