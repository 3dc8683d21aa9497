// The thread hook with keys pressed through the keyboard, the timer's elapsed values, and the
// window-class wrapper's routing and clean-up.

#include "TestWindows.h"

#include "controls/XBaseKit/CHook.h"
#include "controls/XBaseKit/CTimer.h"
#include "controls/XBaseKit/CWindow.h"

#include "controls/testing/ControlTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace {

using duve::testing::variantMissing;
using duve::testing::variantNumber;
using xbasekit_testing::RecordingWindow;

// ---------------------------------------------------------------- hook

class KeyOwner : public ObjectRoot, public DispatchImpl<iHook> {
public:
    using Interfaces = InterfaceList<iHook, Entry<IDispatch, iHook>>;

    HRESULT After(LONG*, LONG nCode, LONG wParam, LONG) override
    {
        if (nCode == HC_ACTION)
            afterKeys.push_back(wParam);
        return S_OK;
    }
    // Swallows Escape as the drop-down field does: the key is zeroed and the call handled.
    HRESULT Before(VARIANT_BOOL* bHandled, LONG* lReturn, LONG* nCode, LONG* wParam, LONG*) override
    {
        if (*nCode != HC_ACTION)
            return S_OK;
        beforeKeys.push_back(*wParam);
        if (*wParam == VK_ESCAPE) {
            *wParam = 0;
            *bHandled = VARIANT_TRUE;
            *lReturn = 1;
        }
        return S_OK;
    }

    std::vector<LONG> beforeKeys;
    std::vector<LONG> afterKeys;
};

struct FocusedWindow {
    FocusedWindow()
    {
        ::ShowWindow(window.hwnd(), SW_SHOW);
        ::SetForegroundWindow(window.hwnd());
        ::SetFocus(window.hwnd());
        xbasekit_testing::pump();
        window.clear();
    }
    bool gotKey(int key) const
    {
        const auto* down = window.last(WM_KEYDOWN);
        return down && down->wParam == static_cast<WPARAM>(key);
    }
    RecordingWindow window;
};

TEST(ThreadHook, EscapeIsSwallowedOtherKeysPassAlong)
{
    FocusedWindow focused;
    auto owner = ComObject<KeyOwner>::make();
    auto hook = ComObject<CHook>::make();
    LONG type = WH_KEYBOARD;
    hook->Hook(&type, owner.get());

    duve::testing::pressKey(VK_ESCAPE);
    duve::testing::pumpQueued();
    EXPECT_FALSE(focused.window.received(WM_KEYDOWN)) << "Escape never reached the window";
    duve::testing::pressKey(VK_F1);
    duve::testing::pumpQueued();
    EXPECT_TRUE(focused.gotKey(VK_F1));
    EXPECT_NE(std::find(owner->afterKeys.begin(), owner->afterKeys.end(), VK_F1), owner->afterKeys.end())
        << "a key the owner let pass is seen after the chain";
    EXPECT_EQ(std::find(owner->afterKeys.begin(), owner->afterKeys.end(), VK_ESCAPE), owner->afterKeys.end())
        << "a handled call has no after phase";
    hook->UnHook();
    hook->UnHook(); // twice is harmless
}

TEST(ThreadHook, HookingAgainRemovesTheFirstHookAndTheObjectEndsItsHook)
{
    FocusedWindow focused;
    auto owner = ComObject<KeyOwner>::make();
    auto hook = ComObject<CHook>::make();
    LONG type = WH_KEYBOARD;
    hook->Hook(&type, owner.get());
    hook->Hook(&type, owner.get());
    duve::testing::pressKey(VK_F1);
    duve::testing::pumpQueued();
    EXPECT_EQ(std::count(owner->beforeKeys.begin(), owner->beforeKeys.end(), VK_F1), 2)
        << "one hook: the key goes down and up once each";
    hook->UnHook();
    owner->beforeKeys.clear();
    duve::testing::pressKey(VK_F1);
    duve::testing::pumpQueued();
    EXPECT_TRUE(owner->beforeKeys.empty()) << "no forgotten first hook is left behind";

    hook->Hook(&type, owner.get());
    hook = nullptr;
    duve::testing::pressKey(VK_ESCAPE);
    duve::testing::pumpQueued();
    EXPECT_TRUE(owner->beforeKeys.empty()) << "the object's end removed its hook";
    EXPECT_TRUE(focused.gotKey(VK_ESCAPE));
}

TEST(ThreadHook, HookWithoutAnOwnerIsRefused)
{
    auto hook = ComObject<CHook>::make();
    LONG type = WH_KEYBOARD;
    EXPECT_EQ(hook->Hook(&type, nullptr), E_INVALIDARG);
    EXPECT_FALSE(hook->isHooked());
}

// ---------------------------------------------------------------- timer

class TimerOwner : public ObjectRoot, public DispatchImpl<iTimer> {
public:
    using Interfaces = InterfaceList<iTimer, Entry<IDispatch, iTimer>>;
    HRESULT Fire(LONG lElapsedMS) override
    {
        elapsed.push_back(lElapsedMS);
        if (onFire)
            onFire();
        return S_OK;
    }
    std::vector<LONG> elapsed;
    std::function<void()> onFire;
};

void pumpUntil(const std::function<bool()>& done)
{
    MSG msg;
    while (!done() && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

TEST(CallbackTimer, ElapsedTimeCountsFromStartNotFromTheLastTick)
{
    auto owner = ComObject<TimerOwner>::make();
    auto timer = ComObject<CTimer>::make();
    LONG interval = 15;
    const DWORD before = ::GetTickCount();
    timer->Start(&interval, owner.get());
    pumpUntil([&] { return owner->elapsed.size() >= 3; });
    const DWORD span = ::GetTickCount() - before;
    ASSERT_EQ(owner->elapsed.size(), 3u);
    EXPECT_GE(owner->elapsed[0], interval);
    EXPECT_GT(owner->elapsed[1], owner->elapsed[0]);
    EXPECT_GT(owner->elapsed[2], owner->elapsed[1]);
    EXPECT_GE(owner->elapsed[2], 3 * interval) << "three intervals have passed since Start";
    EXPECT_LE(static_cast<DWORD>(owner->elapsed[2]), span);
}

TEST(CallbackTimer, AFireThatPumpsGetsNoNestedFire)
{
    auto owner = ComObject<TimerOwner>::make();
    auto timer = ComObject<CTimer>::make();
    int depth = 0;
    int deepest = 0;
    owner->onFire = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (owner->elapsed.size() == 1) {
            ::Sleep(40); // ticks fall due while the handler runs
            xbasekit_testing::pump();
        }
        --depth;
    };
    LONG interval = 10;
    timer->Start(&interval, owner.get());
    pumpUntil([&] { return owner->elapsed.size() >= 2; });
    EXPECT_EQ(deepest, 1);
}

TEST(CallbackTimer, StartingAgainLeavesOneSystemTimer)
{
    // On a thread of its own: a timer an earlier test left on this thread would tick here too.
    std::set<WPARAM> timers;
    std::thread([&] {
        auto owner = ComObject<TimerOwner>::make();
        auto timer = ComObject<CTimer>::make();
        LONG interval = 10;
        timer->Start(&interval, owner.get());
        timer->Start(&interval, owner.get());
        ::Sleep(30);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
            timers.insert(msg.wParam);
    }).join();
    EXPECT_EQ(timers.size(), 1u);
}

TEST(CallbackTimer, TheObjectsEndStopsTheTimer)
{
    auto owner = ComObject<TimerOwner>::make();
    auto timer = ComObject<CTimer>::make();
    LONG interval = 10;
    timer->Start(&interval, owner.get());
    pumpUntil([&] { return !owner->elapsed.empty(); });
    timer = nullptr;
    const auto fired = owner->elapsed.size();
    ::Sleep(30);
    xbasekit_testing::pump();
    EXPECT_EQ(owner->elapsed.size(), fired);
}

// ---------------------------------------------------------------- window class

class WindowOwner : public ObjectRoot, public DispatchImpl<iWindowOwner> {
public:
    using Interfaces = InterfaceList<iWindowOwner, Entry<IDispatch, iWindowOwner>>;
    HRESULT WndProc(VARIANT_BOOL* bHandled, LONG* lReturn, LONG*, LONG* uMsg, LONG*, LONG*) override
    {
        seen.push_back(*uMsg);
        if (*uMsg == WM_USER) {
            *bHandled = VARIANT_TRUE;
            *lReturn = 11;
        }
        return S_OK;
    }
    std::vector<LONG> seen;
};

LONG create(CWindow* windows, LONG classCode)
{
    LONG exStyle = 0;
    LONG style = static_cast<LONG>(WS_OVERLAPPEDWINDOW);
    LONG handle = -1;
    windows->WindowCreate(&exStyle, &style, variantNumber(classCode), variantNumber(0), variantNumber(0),
        variantNumber(100), variantNumber(80), variantMissing(), variantMissing(), variantMissing(), variantMissing(),
        &handle);
    return handle;
}

bool registerClass(CWindow* windows, const char16_t* name)
{
    VARIANT_BOOL registered = VARIANT_FALSE;
    Bstr className(name);
    windows->WindowClassRegister(className.get(), variantMissing(), variantMissing(), variantMissing(),
        variantMissing(), variantMissing(), variantMissing(), variantMissing(), &registered);
    return registered != VARIANT_FALSE;
}

TEST(WindowClass, MessagesBeforeAnOwnerIsSetGoToTheDefaultProcedure)
{
    auto windows = ComObject<CWindow>::make();
    LONG all = -1;
    windows->AddMsg(&all);
    ASSERT_TRUE(registerClass(windows.get(), u"XBaseKitNoOwner"));
    const LONG handle = create(windows.get(), 0);
    ASSERT_NE(handle, 0) << "creation runs its messages without an owner";
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER, 0, 0), 0);
}

TEST(WindowClass, ListedMessagesReachTheOwnerOthersTheDefaultProcedure)
{
    auto windows = ComObject<CWindow>::make();
    auto owner = ComObject<WindowOwner>::make();
    windows->putref_Owner(owner.get());
    LONG message = WM_USER;
    windows->AddMsg(&message);
    ASSERT_TRUE(registerClass(windows.get(), u"XBaseKitOwned"));
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(create(windows.get(), 0)));
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER, 0, 0), 11);
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(owner->seen, (std::vector<LONG>{WM_USER}));
    LONG ignored = 0;
    windows->DelMsg(&message, &ignored);
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER, 0, 0), 0);

    const LONG edit = create(windows.get(), 3);
    ASSERT_NE(edit, 0);
    char16_t name[16] = {};
    ::GetClassNameW(reinterpret_cast<HWND>(static_cast<LONG_PTR>(edit)), name, 16);
    EXPECT_EQ(std::u16string(name), u"Edit") << "the system edit class, not the registered one";
}

TEST(WindowClass, DestroyedWindowsAreDestroyedOnceAndFailedCreationsRecordNothing)
{
    auto windows = ComObject<CWindow>::make();
    ASSERT_TRUE(registerClass(windows.get(), u"XBaseKitCleanUp"));
    EXPECT_EQ(create(windows.get(), 42), 0) << "an unknown class code";
    EXPECT_EQ(create(windows.get(), 42), 0) << "a second failure is no error either";
    const LONG kept = create(windows.get(), 0);
    const LONG destroyedElsewhere = create(windows.get(), 0);
    ASSERT_EQ(windows->windows().size(), 2u);
    ::DestroyWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(destroyedElsewhere)));
    EXPECT_EQ(windows->windows().size(), 1u);
    VARIANT_BOOL destroyed = VARIANT_TRUE;
    windows->WindowDestroy(destroyedElsewhere, &destroyed);
    EXPECT_EQ(destroyed, VARIANT_FALSE);

    RecordingWindow stranger;
    windows->WindowDestroy(stranger.handle(), &destroyed);
    EXPECT_EQ(destroyed, VARIANT_FALSE) << "not created by this object";
    EXPECT_TRUE(::IsWindow(stranger.hwnd()));

    windows = nullptr;
    EXPECT_FALSE(::IsWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(kept))));
    EXPECT_TRUE(::IsWindow(stranger.hwnd()));
    WNDCLASSEXW description;
    EXPECT_FALSE(::GetClassInfoExW(nullptr, u"XBaseKitCleanUp", &description)) << "the class is unregistered";
}

} // namespace
