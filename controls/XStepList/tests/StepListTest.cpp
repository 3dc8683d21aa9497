#include "controls/XStepList/CUpDownList.h"
#include "controls/XStepList/XStepList.h"

#include "controls/XStepList/XStepListDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using xsteplist::CUpDownList;

// The command button's repeat timer, as the stand-in names it.
constexpr UINT_PTR kRepeatTimer = 1;

class StepList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls", "XStepList"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XStepList.UpDownList", &m_parent, CRect(10, 10, 184, 37), 5, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_list = comQuery<xsteplist::_UpDownList>(CControlHost::GetControlUnknown(m_window));
        m_control = static_cast<CUpDownList*>(m_list.get());
        m_sink = DispatchSink<xsteplist::__UpDownList>::create();
        m_sink->on(xsteplist::dispid::__UpDownList::Scroll, [this](const EventArgs&) { ++m_scrolls; });
        ASSERT_EQ(
            comQuery<IConnectionPointContainer>(m_list.get())->FindConnectionPoint(xsteplist::IID___UpDownList, &m_point),
            S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<xsteplist::__UpDownList*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
    }

    void fill(std::initializer_list<const char*> items)
    {
        for (const char* item : items)
            m_list->AddItem(Bstr::fromUtf8(item).get(), -1);
    }
    std::string text()
    {
        Bstr value;
        m_list->get_Text(value.put());
        return value.utf8();
    }
    bool autoRepeat()
    {
        VARIANT_BOOL repeat = VARIANT_FALSE;
        m_list->get_AutoRepeat(&repeat);
        return repeat != VARIANT_FALSE;
    }
    HWND buttonWindow(int index)
    {
        HWND window = nullptr;
        comQuery<IHostedControl>(m_control->StepButton(index))->GetControlWindow(&window);
        return window;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<xsteplist::_UpDownList> m_list;
    CUpDownList* m_control = nullptr;
    ComPtr<DispatchSink<xsteplist::__UpDownList>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    int m_scrolls = 0;
};

TEST_F(StepList, ANewListLoopsAndSavedUnchangedStoresNoLoop)
{
    VARIANT_BOOL loop = VARIANT_FALSE;
    m_list->get_ContinuousLoop(&loop);
    EXPECT_EQ(loop, VARIANT_TRUE);
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(m_list.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"ContinuousLoop"), 0u);
    EXPECT_EQ(bag->m_values.count(u"AutoRepeat"), 0u);
}

TEST_F(StepList, AStoredIndexAndRepeatComeBackByClassIdWithoutItems)
{
    fill({"Alpha", "Beta", "Gamma"});
    m_list->put_ListIndex(2);
    m_list->put_AutoRepeat(VARIANT_TRUE);
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(m_list.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    HRESULT hr = E_FAIL;
    HWND copy = CControlHost::CreateControl("{CA2ADE5A-104B-4C0A-9A05-B8DB62995667}", &m_parent,
        CRect(10, 50, 184, 77), 6, bag.get(), nullptr, &hr);
    ASSERT_EQ(hr, S_OK) << "a stored index that names no item does not stop the load";
    auto loaded = comQuery<xsteplist::_UpDownList>(CControlHost::GetControlUnknown(copy));
    SHORT index = 0;
    loaded->get_ListIndex(&index);
    EXPECT_EQ(index, -1);
    loaded->AddItem(Bstr::fromUtf8("One").get(), -1);
    loaded->AddItem(Bstr::fromUtf8("Two").get(), -1);
    loaded->put_ListIndex(1);
    VARIANT_BOOL repeat = VARIANT_FALSE;
    loaded->get_AutoRepeat(&repeat);
    EXPECT_EQ(repeat, VARIANT_TRUE) << "the stored repeat reaches the enabled buttons";
}

TEST_F(StepList, HoldingTheNextButtonRepeatsUntilTheLastItemAndStops)
{
    fill({"Alpha", "Beta", "Gamma"});
    m_list->put_ContinuousLoop(VARIANT_FALSE);
    m_list->put_AutoRepeat(VARIANT_TRUE);
    m_list->put_ListIndex(0);
    EXPECT_FALSE(autoRepeat()) << "the previous button is disabled at the first item";
    HWND next = buttonWindow(1);
    ::SendMessageW(next, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(text(), "Beta");
    EXPECT_TRUE(autoRepeat()) << "away from the first item the repeat is back";
    ::SendMessageW(next, WM_TIMER, kRepeatTimer, 0);
    EXPECT_EQ(text(), "Gamma");
    ::SendMessageW(next, WM_TIMER, kRepeatTimer, 0);
    ::SendMessageW(next, WM_TIMER, kRepeatTimer, 0);
    EXPECT_EQ(text(), "Gamma") << "the disabled button stopped repeating";
    EXPECT_EQ(m_scrolls, 2);
    ::SendMessageW(next, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// Each tap a step, also two quick enough to make a double click, as on the other up-down controls.
TEST_F(StepList, ADoubleTapOnAStepButtonStepsTwice)
{
    fill({"Alpha", "Beta", "Gamma", "Delta"});
    m_list->put_ListIndex(0);
    duve::testing::doubleTap(buttonWindow(1), POINT {5, 5});
    duve::testing::pumpQueued();
    EXPECT_EQ(text(), "Gamma");
    EXPECT_EQ(m_scrolls, 2);
    duve::testing::doubleTap(buttonWindow(0), POINT {5, 5});
    duve::testing::pumpQueued();
    EXPECT_EQ(text(), "Alpha");
}

TEST_F(StepList, AListPutSelectsTheFirstItemWhenNoneIsCurrent)
{
    fill({"Alpha"});
    EXPECT_EQ(text(), "");
    ASSERT_EQ(m_list->put_List(0, Bstr::fromUtf8("Omega").get()), S_OK);
    SHORT index = -1;
    m_list->get_ListIndex(&index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(text(), "Omega");
}

TEST_F(StepList, KeysStepButTheWheelDoesNot)
{
    fill({"Alpha", "Beta", "Gamma"});
    m_list->put_ListIndex(1);
    ::SetFocus(m_window);
    ::SendMessageW(m_window, 522, static_cast<WPARAM>(static_cast<ULONG>(-120 << 16)), 0);
    EXPECT_EQ(text(), "Beta");
    ::SendMessageW(m_window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(text(), "Alpha");
    ::SendMessageW(m_window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(text(), "Gamma") << "a new list wraps around";
    EXPECT_EQ(m_scrolls, 2);
}

TEST_F(StepList, TheButtonStyleReachesTheCommandButtons)
{
    ASSERT_EQ(m_list->put_ButtonStyle(xsteplist::BS_PlusMinus), S_OK);
    DISPPARAMS none{};
    VARIANT caption;
    VariantInit(&caption);
    ASSERT_EQ(m_control->StepButton(0)->Invoke(DISPID_CAPTION, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &caption,
                  nullptr, nullptr),
        S_OK);
    EXPECT_EQ(std::u16string(caption.bstrVal), u"-");
    VariantClear(&caption);
}

} // namespace
