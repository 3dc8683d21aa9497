/*
 * Tests the up-down list as a hosted control: the layout of its parts, stepping by key, button and
 * wheel, wrapping, failing property puts and persistence. The fixture creates the control by its
 * ProgID and reaches it in two ways, through the automation interface for what a container can do
 * and through the class itself for its step buttons and value area. A sink counts Scroll events in
 * m_scrolls, which lets the tests tell user steps from changes made by code.
 */
#include "controls/Rera3DCtrl/CUpDownList.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UpDownList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
        // Starts as a failure so that the assertion passes only if CreateControl reports success
        // itself.
        HRESULT hr = E_FAIL;
        // The rectangle makes the control 174 x 28 pixels; the layout test depends on these
        // numbers.
        m_window = CControlHost::CreateControl("Rera3DCtrlprj.UpDownList", &m_parent, CRect(10, 10, 184, 38), 5,
            nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_list = comQuery<rera3d::_UpDownList>(CControlHost::GetControlUnknown(m_window));
        // The cast is valid only while the interface pointer leads straight to the object, with no
        // proxy between. m_control holds no reference of its own and relies on m_list to keep the
        // object alive.
        m_control = static_cast<CUpDownList*>(m_list.get());
        m_sink = DispatchSink<rera3d::__UpDownList>::create();
        m_sink->on(rera3d::dispid::__UpDownList::Scroll, [this](const EventArgs&) { ++m_scrolls; });
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_list.get())->FindConnectionPoint(rera3d::IID___UpDownList, &m_point),
            S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<rera3d::__UpDownList*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
    }

    // Index -1 appends, so the items keep the order given. The current index is set last because a
    // put on an empty list is refused.
    void fill(std::initializer_list<const char*> items, SHORT current)
    {
        for (const char* item : items)
            m_list->AddItem(Bstr::fromUtf8(item).get(), -1);
        m_list->put_ListIndex(current);
    }
    std::string text()
    {
        Bstr value;
        m_list->get_Text(value.put());
        return value.utf8();
    }
    // Element 0 is the left button, which steps back, and element 1 the right one, which steps
    // forward.
    std::vector<bool> buttons()
    {
        std::vector<bool> enabled;
        for (int i = 0; i < 2; ++i) {
            VARIANT_BOOL state = VARIANT_FALSE;
            m_control->StepButton(i)->get_Enabled(&state);
            enabled.push_back(state != VARIANT_FALSE);
        }
        return enabled;
    }
    // The step buttons are controls with windows of their own, so mouse messages for them go to
    // this window and not to m_window.
    HWND buttonWindow(int index)
    {
        HWND window = nullptr;
        comQuery<IHostedControl>(m_control->StepButton(index))->GetControlWindow(&window);
        return window;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<rera3d::_UpDownList> m_list;
    CUpDownList* m_control = nullptr;
    ComPtr<DispatchSink<rera3d::__UpDownList>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    int m_scrolls = 0;
};

TEST_F(UpDownList, TheStepButtonsAreSquareAtBothEndsAroundTheValueArea)
{
    CRect rect;
    ::GetWindowRect(buttonWindow(0), &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    // The buttons take the control's height as their side: 28 x 28 at the left, and from 174 - 28
    // = 146 at the right. The value area gets the 118 pixels between them. Passing two points to
    // MapWindowPoints converts both corners of the rectangle from screen to client coordinates.
    EXPECT_EQ(rect, CRect(0, 0, 28, 28));
    ::GetWindowRect(buttonWindow(1), &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, CRect(146, 0, 174, 28));
    ::GetWindowRect(m_control->ValueAreaWindow(), &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, CRect(28, 0, 146, 28));
    Bstr caption;
    m_control->StepButton(0)->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "6");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false})) << "an empty list";
}

TEST_F(UpDownList, KeysAndButtonsStepAndEveryStepScrolls)
{
    fill({"Alpha", "Beta", "Gamma"}, 0);
    EXPECT_EQ(text(), "Alpha");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true}));
    EXPECT_EQ(m_scrolls, 0) << "ListIndex raises nothing";
    ::SendMessageW(m_window, WM_KEYDOWN, VK_UP, 0);
    // Up moves to the next higher index, not towards the start of the list; Page Up and Right go
    // the same way.
    EXPECT_EQ(text(), "Beta");
    EXPECT_EQ(m_scrolls, 1);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(text(), "Gamma");
    ::SendMessageW(m_window, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(text(), "Gamma") << "the next button is disabled at the end";
    // The refused step raises no Scroll either, so the count stays at the two steps that changed
    // the item.
    EXPECT_EQ(m_scrolls, 2);
    ::SendMessageW(buttonWindow(0), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(buttonWindow(0), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(text(), "Beta");
    EXPECT_EQ(m_scrolls, 3);
    EXPECT_EQ(::GetFocus(), m_window) << "a release on a step button focuses the control";
}

TEST_F(UpDownList, TheLoopWrapsAtBothEnds)
{
    fill({"Alpha", "Beta", "Gamma"}, 2);
    m_list->put_ContinuousLoop(VARIANT_TRUE);
    m_list->Refresh();
    // The lower-case name finds "Gamma", so the match ignores case. Selecting by name raises no
    // Scroll, as the final count of four shows.
    m_list->SelectByName(Bstr::fromUtf8("gamma").get());
    // Gamma is the last item, yet the forward button stays enabled because the loop gives it
    // somewhere to go.
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true}));
    ::SendMessageW(m_window, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_UP, 0);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_UP, 0);
    // From index 2 the keys lead to 1, back to 2 and then past the end to 0; Left then wraps from
    // 0 to 2. The two wrapping steps count as scrolls like the others.
    EXPECT_EQ(text(), "Alpha");
    ::SendMessageW(m_window, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(text(), "Gamma");
    EXPECT_EQ(m_scrolls, 4);
}

TEST_F(UpDownList, TheWheelStepsOnlyWhileTheControlHasTheFocus)
{
    fill({"Alpha", "Beta", "Gamma"}, 1);
    // The wheel delta sits in the high word of wParam, 120 for one notch. Going through ULONG
    // keeps a negative delta from being sign-extended into the upper half of a 64-bit WPARAM.
    const WPARAM towardsUser = static_cast<WPARAM>(static_cast<ULONG>(-120 << 16));
    const WPARAM awayFromUser = static_cast<WPARAM>(120 << 16);
    ::SendMessageW(m_window, CUpDownList::kWheelMessage, towardsUser, 0);
    EXPECT_EQ(text(), "Beta") << "no focus, no wheel";
    ::SetFocus(m_window);
    ::SendMessageW(m_window, CUpDownList::kWheelMessage, towardsUser, 0);
    // A notch towards the user steps forward, from index 1 to 2; the two notches away from the
    // user then step back to 0.
    EXPECT_EQ(text(), "Gamma");
    ::SendMessageW(m_window, CUpDownList::kWheelMessage, awayFromUser, 0);
    ::SendMessageW(m_window, CUpDownList::kWheelMessage, awayFromUser, 0);
    EXPECT_EQ(text(), "Alpha");
    ::SetFocus(m_parent.m_hWnd);
    EXPECT_FALSE(SubclassManager::IsSubclassed(m_window)) << "losing the focus detaches the wheel";
}

TEST_F(UpDownList, ButtonStyleAndFailingPuts)
{
    EXPECT_EQ(m_list->put_ButtonStyle(rera3d::BS_PlusMinus), S_OK);
    Bstr caption;
    m_control->StepButton(1)->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "+");
    ComPtr<IFontDisp> font;
    m_control->StepButton(1)->get_Font(font.put());
    VARIANT_BOOL bold = VARIANT_FALSE;
    font->get_Bold(&bold);
    EXPECT_EQ(bold, VARIANT_TRUE);
    EXPECT_EQ(m_list->put_ButtonStyle(static_cast<rera3d::UDL_BUTTONSTYLE>(5)), S_OK);
    m_control->StepButton(1)->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "+") << "an unknown style leaves the captions";
    rera3d::UDL_BUTTONSTYLE style{};
    m_list->get_ButtonStyle(&style);
    // The unknown number is accepted and kept, so reading the property returns 5 although the
    // buttons still show the previous style.
    EXPECT_EQ(style, 5);

    EXPECT_EQ(m_list->put_Text(Bstr::fromUtf8("x").get()), CTL_E_SETNOTSUPPORTEDATRUNTIME);
    EXPECT_EQ(m_list->put_ListIndex(0), CTL_E_INVALIDPROPERTYVALUE) << "an empty list";
    // Position 3 lies beyond the end of the empty list, so the item is refused rather than
    // appended.
    EXPECT_EQ(m_list->AddItem(Bstr::fromUtf8("a").get(), 3), CTL_E_INVALIDPROPERTYVALUE);
}

TEST_F(UpDownList, ASavedListIndexOfZeroIsNotStoredAndReadsBackAsNone)
{
    fill({"Alpha", "Beta"}, 0);
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(m_list.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // The entry is missing even though the last argument of Save asks for all properties, so a
    // loader cannot tell index 0 from no index.
    EXPECT_EQ(bag->m_values.count(u"ListIndex"), 0u);
    EXPECT_EQ(bag->m_values.count(u"NbItemsInList"), 1u);
    EXPECT_EQ(bag->m_values.count(u"ContinuousLoop"), 1u) << "a new list does not loop, unlike the written default";
    m_list->put_ListIndex(1);
    auto second = ComObject<duve::testing::MemoryBag>::make();
    comQuery<IPersistPropertyBag>(m_list.get())->Save(second.get(), TRUE, TRUE);

    HWND copy = CControlHost::CreateControl("{F60510A1-3767-48B6-B830-4769FCA5B4BE}", &m_parent,
        CRect(10, 50, 184, 78), 6, bag.get());
    auto loaded = comQuery<rera3d::_UpDownList>(CControlHost::GetControlUnknown(copy));
    // Both results start at values other than the expected ones, so -1 and VARIANT_FALSE must come
    // from the loaded control.
    SHORT index = 0;
    loaded->get_ListIndex(&index);
    EXPECT_EQ(index, -1);
    VARIANT_BOOL loop = VARIANT_TRUE;
    loaded->get_ContinuousLoop(&loop);
    EXPECT_EQ(loop, VARIANT_FALSE);
    HRESULT hr = E_FAIL;
    EXPECT_NE(CControlHost::CreateControl("Rera3DCtrlprj.UpDownList", &m_parent, CRect(10, 50, 184, 78), 7, second.get(),
                  nullptr, &hr),
        nullptr)
        << "a stored index that names no item does not stop the load";
    EXPECT_EQ(hr, S_OK);
}

} // namespace
