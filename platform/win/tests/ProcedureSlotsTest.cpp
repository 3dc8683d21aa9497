// Procedures bound to objects, the one window with frozen updates, and a child handed to another
// parent while its parent is being destroyed.

#include "platform/win/ProcedureSlots.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using procedureslots::HookSlot;
using procedureslots::WindowSlot;

TEST(ProcedureSlots, EachSlotCallsItsOwnTargetUntilGivenBack)
{
    int firstCalls = 0;
    int secondCalls = 0;
    // Held by pointer so that this slot can be given back in the middle of the test while the
    // second one stays bound.
    auto first = std::make_unique<HookSlot>([&](int code, WPARAM, LPARAM) -> LRESULT {
        ++firstCalls;
        return code + 1;
    });
    HookSlot second([&](int, WPARAM, LPARAM) -> LRESULT {
        ++secondCalls;
        return 0;
    });
    ASSERT_NE(first->procedure(), nullptr);
    ASSERT_NE(first->procedure(), second.procedure());
    // A plain function pointer that carries no object. It is copied out here because the slot
    // object is gone after reset(), while the pointer must still be callable.
    const HOOKPROC firstProcedure = first->procedure();
    EXPECT_EQ(firstProcedure(41, 0, 0), 42);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    first.reset();
    EXPECT_EQ(firstProcedure(41, 0, 0), 0) << "a call after the slot went back answers 0";
    // The count is unchanged, so the late call did not reach the old target.
    EXPECT_EQ(firstCalls, 1);
}

TEST(ProcedureSlots, AnExhaustedPoolGivesNoProcedure)
{
    std::vector<std::unique_ptr<WindowSlot>> slots;
    auto target = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    // Allows one construction more than kSlotCount. The last one must come away empty, and it does
    // so earlier if slots are in use elsewhere; either way the slot without a procedure is at the
    // back.
    while (slots.size() <= procedureslots::kSlotCount) {
        slots.push_back(std::make_unique<WindowSlot>(target));
        if (!slots.back()->procedure())
            break;
    }
    EXPECT_EQ(slots.back()->procedure(), nullptr);
    slots.front().reset();
    // The temporary takes the freed slot and gives it back at the end of this statement.
    EXPECT_NE(WindowSlot(target).procedure(), nullptr) << "a slot given back is taken again";
}

HWND plainWindow(HWND parent = nullptr)
{
    static const bool registered = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &DefWindowProcW;
        description.lpszClassName = u"SlotsTestPlain";
        return RegisterClassExW(&description) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, u"SlotsTestPlain", u"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 50, 50, parent, nullptr,
        nullptr, nullptr);
}

TEST(LockWindowUpdate, OneWindowAtATime)
{
    HWND first = plainWindow();
    HWND second = plainWindow();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(LockWindowUpdate(first));
    EXPECT_FALSE(LockWindowUpdate(second)) << "another window is locked";
    // Null releases the lock; until then no other window can take it.
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_TRUE(LockWindowUpdate(second));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    DestroyWindow(first);
    DestroyWindow(second);
}

// The window procedure below reads both. A null g_borrowed turns the hand-over off.
HWND g_adopter = nullptr;
HWND g_borrowed = nullptr;

LRESULT handsBackProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A parent gets WM_DESTROY before its children are destroyed, so at this point the child can
    // still be moved out of the tree that is going away.
    if (message == WM_DESTROY && g_borrowed)
        SetParent(g_borrowed, g_adopter);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(DestroyWindow, AChildHandedBackInItsParentsDestroySurvives)
{
    WNDCLASSEXW description;
    description.lpfnWndProc = &handsBackProcedure;
    description.lpszClassName = u"HandsBackOnDestroy";
    RegisterClassExW(&description);
    // The adopter must exist before the borrower is destroyed, because the procedure hands the
    // child over during that call.
    g_adopter = plainWindow();
    HWND borrower =
        CreateWindowExW(0, u"HandsBackOnDestroy", u"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    g_borrowed = plainWindow(borrower);
    HWND kept = plainWindow(borrower);
    ASSERT_TRUE(g_adopter && g_borrowed && kept);
    DestroyWindow(borrower);
    EXPECT_TRUE(IsWindow(g_borrowed));
    EXPECT_EQ(GetParent(g_borrowed), g_adopter);
    EXPECT_FALSE(IsWindow(kept)) << "the other children go with their parent";
    DestroyWindow(g_adopter);
    // The handle died with its adopter, so it is cleared before any other window could use the
    // procedure. The class can be unregistered only once its last window is gone.
    g_borrowed = nullptr;
    UnregisterClassW(u"HandsBackOnDestroy", nullptr);
}

} // namespace
