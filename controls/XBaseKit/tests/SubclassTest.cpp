// The subclasser on a real window: which messages reach the owner, what the owner may change or
// swallow, and that the window always gets its own procedure back.

#include "TestWindows.h"

#include "controls/XBaseKit/CSubclass.h"
#include "controls/XBaseKit/MessageList.h"

#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/activex/EventConnection.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using xbasekit_testing::RecordingWindow;

// ---------------------------------------------------------------- message lists

TEST(MessageList, AddAndDeleteFollowTheListRules)
{
    struct Case {
        const char* what;
        std::vector<std::pair<char, LONG>> steps; // '+' add, '-' delete
        std::vector<LONG> selected;
        std::vector<LONG> notSelected;
        LONG count;
    };
    const Case cases[] = {
        {"empty list", {}, {}, {5, 0}, 0},
        {"one message", {{'+', 5}}, {5}, {6}, 1},
        {"the same message twice keeps one entry", {{'+', 5}, {'+', 5}}, {5}, {}, 1},
        {"a freed entry is reused", {{'+', 5}, {'+', 6}, {'-', 5}, {'+', 7}}, {6, 7}, {5}, 2},
        {"all messages", {{'+', -1}}, {0, 5, 0x401}, {}, -1},
        {"all, then one message narrows the list", {{'+', 5}, {'+', -1}, {'+', 6}}, {6}, {5, 7}, 1},
        {"deleting an absent message does nothing", {{'+', 5}, {'-', 9}}, {5}, {9}, 1},
        {"deleting one message leaves all messages", {{'+', -1}, {'-', 5}}, {5}, {}, -1},
        {"deleting -1 empties the list", {{'+', -1}, {'-', -1}}, {}, {5}, 0},
    };
    for (const auto& c : cases) {
        MessageList list;
        for (auto [op, message] : c.steps)
            op == '+' ? list.add(message) : list.remove(message);
        for (LONG message : c.selected)
            EXPECT_TRUE(list.selects(message)) << c.what << ": " << message;
        for (LONG message : c.notSelected)
            EXPECT_FALSE(list.selects(message)) << c.what << ": " << message;
        EXPECT_EQ(list.count(), c.count) << c.what;
    }
}

// ---------------------------------------------------------------- owners

// An owner whose callbacks run the test's functions; optionally held only weakly.
template <bool Weak>
class ScriptedOwner : public ObjectRoot, public DispatchImpl<iSubclass>, public WeakReferenceSource {
public:
    using Interfaces = std::conditional_t<Weak,
        InterfaceList<iSubclass, Entry<IDispatch, iSubclass>, IWeakReferenceSource>,
        InterfaceList<iSubclass, Entry<IDispatch, iSubclass>>>;

    ScriptedOwner() : WeakReferenceSource(this) {}

    HRESULT After(LONG* lReturn, LONG, LONG uMsg, LONG, LONG) override
    {
        afterSeen.push_back(uMsg);
        if (onAfter)
            onAfter(*lReturn, uMsg);
        return S_OK;
    }
    HRESULT Before(VARIANT_BOOL* bHandled, LONG* lReturn, LONG*, LONG* uMsg, LONG* wParam, LONG*) override
    {
        beforeSeen.push_back(*uMsg);
        if (onBefore)
            onBefore(*bHandled, *lReturn, *uMsg, *wParam);
        return S_OK;
    }

    std::vector<LONG> beforeSeen;
    std::vector<LONG> afterSeen;
    std::function<void(VARIANT_BOOL&, LONG&, LONG, LONG&)> onBefore;
    std::function<void(LONG&, LONG)> onAfter;
};

using Owner = ScriptedOwner<false>;
using WeakOwner = ScriptedOwner<true>;

auto makeSubclasser() { return ComObject<CSubclass>::make(); }

void add(CSubclass* subclasser, LONG message, LONG when)
{
    subclasser->AddMsg(&message, &when);
}

constexpr LONG kBefore = 1;
constexpr LONG kAfter = 0;

WNDPROC procedureOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }

TEST(Subclasser, WithoutMessagesEveryMessageGoesStraightToTheWindow)
{
    RecordingWindow window;
    auto owner = ComObject<Owner>::make();
    auto subclasser = makeSubclasser();
    LONG handle = window.handle();
    subclasser->Subclass(&handle, owner.get());
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER, 0, 0), 7);
    EXPECT_TRUE(owner->beforeSeen.empty());
    EXPECT_TRUE(owner->afterSeen.empty());
}

TEST(Subclasser, OwnerFiltersChangesAndSwallowsMessages)
{
    RecordingWindow window;
    auto owner = ComObject<Owner>::make();
    owner->onBefore = [](VARIANT_BOOL& handled, LONG& result, LONG message, LONG& wParam) {
        if (message == WM_USER + 1) { // swallowed
            handled = VARIANT_TRUE;
            result = 1;
        }
        if (message == WM_USER + 2) // changed
            wParam = 42;
    };
    owner->onAfter = [](LONG& result, LONG message) {
        if (message == WM_USER)
            result = 99;
    };
    auto subclasser = makeSubclasser();
    add(subclasser.get(), WM_USER + 1, kBefore); // AddMsg may come before Subclass
    LONG handle = window.handle();
    subclasser->Subclass(&handle, owner.get());
    add(subclasser.get(), WM_USER + 2, kBefore);
    add(subclasser.get(), WM_USER, kAfter);

    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER + 1, 5, 0), 1) << "answered by the owner";
    EXPECT_FALSE(window.received(WM_USER + 1)) << "the window's own procedure never ran";
    ::SendMessageW(window.hwnd(), WM_USER + 2, 5, 0);
    ASSERT_TRUE(window.received(WM_USER + 2));
    EXPECT_EQ(window.last(WM_USER + 2)->wParam, 42u) << "the owner's change reaches the window";
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER, 0, 0), 99) << "the After callback changes the result";
    ::SendMessageW(window.hwnd(), WM_USER + 3, 0, 0);
    EXPECT_EQ(owner->beforeSeen, (std::vector<LONG>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(owner->afterSeen, (std::vector<LONG>{WM_USER}));
}

TEST(Subclasser, AllMessagesReachBefore)
{
    RecordingWindow window;
    auto owner = ComObject<Owner>::make();
    owner->onBefore = [](VARIANT_BOOL& handled, LONG& result, LONG, LONG&) {
        handled = VARIANT_TRUE;
        result = 1;
    };
    auto subclasser = makeSubclasser();
    LONG handle = window.handle();
    subclasser->Subclass(&handle, owner.get());
    add(subclasser.get(), -1, kBefore);
    window.clear();
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER, 0, 0), 1);
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER + 7, 0, 0), 1);
    EXPECT_FALSE(window.received(WM_USER));
    subclasser->UnSubclass();
}

TEST(Subclasser, WithoutAnOwnerTheObjectRaisesItsEvents)
{
    RecordingWindow window;
    auto subclasser = makeSubclasser();
    auto sink = DispatchSink<__cSubclass>::create();
    std::vector<LONG> before;
    sink->on(2, [&](const EventArgs& args) {
        before.push_back(args.toLong(3));
        *args[0].pboolVal = VARIANT_TRUE;
        *args[1].plVal = 5;
    });
    EventConnection connection(static_cast<_cSubclass*>(subclasser.get()), __cSubclass::iid, sink.get());
    LONG handle = window.handle();
    subclasser->Subclass(&handle, nullptr);
    add(subclasser.get(), WM_USER, kBefore);
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER, 0, 0), 5);
    EXPECT_EQ(before, (std::vector<LONG>{WM_USER}));
    subclasser->UnSubclass();
}

TEST(Subclasser, CallOrigWndProcReachesTheWindowOnlyWhileSubclassed)
{
    RecordingWindow window;
    auto subclasser = makeSubclasser();
    LONG result = -1;
    subclasser->CallOrigWndProc(WM_USER, 0, 0, &result);
    EXPECT_EQ(result, 0) << "nothing subclassed";
    LONG handle = window.handle();
    auto owner = ComObject<Owner>::make();
    subclasser->Subclass(&handle, owner.get());
    subclasser->CallOrigWndProc(WM_USER, 0, 0, &result);
    EXPECT_EQ(result, 7);
}

TEST(Subclasser, TheWindowGetsItsProcedureBackOnEveryWayOut)
{
    RecordingWindow window;
    const WNDPROC own = procedureOf(window.hwnd());
    LONG handle = window.handle();
    auto owner = ComObject<Owner>::make();

    auto subclasser = makeSubclasser();
    subclasser->Subclass(&handle, owner.get());
    EXPECT_NE(procedureOf(window.hwnd()), own);
    subclasser->UnSubclass();
    EXPECT_EQ(procedureOf(window.hwnd()), own) << "UnSubclass";

    subclasser->Subclass(&handle, owner.get());
    subclasser = nullptr;
    EXPECT_EQ(procedureOf(window.hwnd()), own) << "the object ended while subclassing";
}

TEST(Subclasser, SubclassingAgainEndsTheFirstSubclassing)
{
    RecordingWindow first;
    RecordingWindow second;
    const WNDPROC own = procedureOf(first.hwnd());
    auto owner = ComObject<Owner>::make();
    auto subclasser = makeSubclasser();
    add(subclasser.get(), WM_USER, kBefore);
    LONG handle = first.handle();
    subclasser->Subclass(&handle, owner.get());
    subclasser->Subclass(&handle, owner.get()); // the same window twice
    ::SendMessageW(first.hwnd(), WM_USER, 0, 0);
    EXPECT_EQ(owner->beforeSeen.size(), 1u) << "one callback, not one per subclassing";
    LONG other = second.handle();
    subclasser->Subclass(&other, owner.get());
    EXPECT_EQ(procedureOf(first.hwnd()), own) << "the first window is restored";
    LONG current = 0;
    subclasser->get_hWndSubclassWin(&current);
    EXPECT_EQ(current, second.handle());
    subclasser->UnSubclass();
    EXPECT_EQ(procedureOf(first.hwnd()), own);
}

TEST(Subclasser, AnOwnerThatWentRestoresTheWindow)
{
    RecordingWindow window;
    const WNDPROC own = procedureOf(window.hwnd());
    auto subclasser = makeSubclasser();
    add(subclasser.get(), WM_USER, kBefore);
    {
        auto owner = ComObject<WeakOwner>::make();
        LONG handle = window.handle();
        subclasser->Subclass(&handle, owner.get());
    } // the subclasser did not keep it alive
    EXPECT_EQ(::SendMessageW(window.hwnd(), WM_USER, 0, 0), 7) << "the message still reaches the window";
    EXPECT_EQ(procedureOf(window.hwnd()), own);
    LONG current = -1;
    subclasser->get_hWndSubclassWin(&current);
    EXPECT_EQ(current, 0);
}

TEST(Subclasser, AWindowDestroyedWhileSubclassedIsForgotten)
{
    auto subclasser = makeSubclasser();
    auto owner = ComObject<Owner>::make();
    {
        RecordingWindow window;
        LONG handle = window.handle();
        subclasser->Subclass(&handle, owner.get());
    }
    LONG current = -1;
    subclasser->get_hWndSubclassWin(&current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(subclasser->UnSubclass(), S_OK);
}

TEST(Subclasser, FullWidthParametersSurviveAnOwnerThatLeavesThemAlone)
{
    RecordingWindow window;
    auto owner = ComObject<Owner>::make();
    auto subclasser = makeSubclasser();
    add(subclasser.get(), WM_USER + 4, kBefore);
    LONG handle = window.handle();
    subclasser->Subclass(&handle, owner.get());
    RECT rect{};
    ::SendMessageW(window.hwnd(), WM_USER + 4, 0, reinterpret_cast<LPARAM>(&rect));
    ASSERT_TRUE(window.received(WM_USER + 4));
    EXPECT_EQ(window.last(WM_USER + 4)->lParam, reinterpret_cast<LPARAM>(&rect));
}

} // namespace
