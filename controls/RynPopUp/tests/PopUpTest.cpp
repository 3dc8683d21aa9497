// The pop-up container on a form, opened by a tap: it borrows the named control of the form and
// gives it back hidden; a close while closed does nothing and a second opening closes the first.

#include "controls/RynPopUp/CPopUp.h"
#include "controls/RynPopUp/RynPopUp.h"
#include "controls/RynPopUp/RynPopUpDispids.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The form holds two controls of the same class: m_fieldWindow is the field under test, and m_list
// merely serves as the control it borrows. Any hosted control would do, as the field looks for it
// by name only.
class PopUpContainer : public ::testing::Test {
protected:
    // The controls are created by their ProgID, which has to be registered before the first SetUp.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"RynPopUp"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300, nullptr,
            nullptr));
        HRESULT hr = E_FAIL;
        m_fieldWindow = CControlHost::CreateControl("RynPopUp.PopUp", &m_form, CRect(10, 10, 210, 34), 10, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_list = CControlHost::CreateControl("RynPopUp.PopUp", &m_form, CRect(10, 100, 110, 124), 11, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        // The name belongs to the control's site, and that is where the field searches for it.
        CControlHost::GetSite(m_list)->SetExtenderName("lstChoices");
        m_field = comQuery<_PopUp>(CControlHost::GetControlUnknown(m_fieldWindow));
        m_sink = DispatchSink<__PopUp>::create();
        // The handlers append to one list, so the tests can check the order of the events as well
        // as their number.
        m_sink->on(dispid::__PopUp::BeforePopUp, [this](const EventArgs&) { m_events.push_back("BeforePopUp"); });
        m_sink->on(dispid::__PopUp::AfterPopUp, [this](const EventArgs&) { m_events.push_back("AfterPopUp"); });
        m_sink->on(dispid::__PopUp::Change, [this](const EventArgs&) { m_events.push_back("Change"); });
        m_connection = EventConnection(m_field.get(), __PopUp::iid, m_sink.get());
        // Setting CtrlName raises none of the recorded events, so each test starts with an empty
        // list.
        Bstr name(u"lstChoices");
        m_field->put_CtrlName(name.get());
    }
    void TearDown() override
    {
        // Disconnecting comes first, so events raised while the form is destroyed no longer reach
        // the sink. The interface is released before the window goes, and the handle is checked
        // because SetUp may have failed to create the form.
        m_connection.Disconnect();
        m_field = nullptr;
        if (m_form.m_hWnd)
            m_form.DestroyWindow();
    }
    // Reaches popUpWindow, which the interface lacks. The casts are unchecked and hold only
    // because the object behind m_field is a CPopUp in this process.
    CPopUp* field() { return static_cast<CPopUp*>(static_cast<_PopUp*>(m_field.get())); }

    CWnd m_form;
    HWND m_fieldWindow = nullptr;
    HWND m_list = nullptr;
    ComPtr<_PopUp> m_field;
    ComPtr<DispatchSink<__PopUp>> m_sink;
    EventConnection m_connection;
    std::vector<std::string> m_events;
};

TEST_F(PopUpContainer, ATapShowsTheNamedControlInThePopUpBelow)
{
    // At 15 twips per pixel the pop-up becomes 1500 / 15 = 100 pixels wide and 900 / 15 = 60 high.
    m_field->put_PopWidth(1500);
    m_field->put_PopHeight(900);
    duve::testing::tap(m_fieldWindow);
    // The tap is only queued input; the pop-up opens while the queue is pumped.
    duve::testing::pumpQueued();
    const HWND popUp = field()->popUpWindow();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(::GetParent(m_list), popUp);
    EXPECT_TRUE(::IsWindowVisible(m_list));
    RECT fieldRect{};
    RECT popUpRect{};
    ::GetWindowRect(m_fieldWindow, &fieldRect);
    ::GetWindowRect(popUp, &popUpRect);
    // The form sits near the top of the screen, so there is room below and the pop-up starts where
    // the field ends.
    EXPECT_EQ(popUpRect.top, fieldRect.bottom);
    EXPECT_EQ(popUpRect.right - popUpRect.left, 100) << "1500 twips";
    m_field->ClosePopUp();
    // The handle was saved before the close, because popUpWindow returns null afterwards.
    EXPECT_FALSE(::IsWindow(popUp));
    EXPECT_EQ(::GetParent(m_list), m_form.m_hWnd) << "back on the form";
    EXPECT_FALSE(::IsWindowVisible(m_list));
    RECT listRect{};
    ::GetClientRect(m_list, &listRect);
    EXPECT_EQ(listRect.right, 100) << "with the pop-up's size";
    EXPECT_EQ(m_events, (std::vector<std::string>{"BeforePopUp", "AfterPopUp"}));
}

// A finger that slides off the field before it lifts opens nothing, and leaves no press behind for
// a later release to complete.
TEST_F(PopUpContainer, AReleaseOffTheFieldOpensNothingAndLeavesNoPressBehind)
{
    // The field is 200 by 24 pixels, so the press at (20, 10) lies on it and the release at (300,
    // 200) well outside.
    duve::testing::press(m_fieldWindow, POINT{20, 10});
    duve::testing::pumpQueued();
    duve::testing::release(m_fieldWindow, POINT{300, 200});
    duve::testing::pumpQueued();
    EXPECT_EQ(field()->popUpWindow(), nullptr);
    // The press took the capture, and the release must give it up even off the field, or later
    // mouse input would still go there.
    EXPECT_EQ(::GetCapture(), nullptr);
    ::SendMessageW(m_fieldWindow, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(field()->popUpWindow(), nullptr) << "a release without its press opens nothing";
    EXPECT_TRUE(m_events.empty());
}

TEST_F(PopUpContainer, ACloseWhileClosedDoesNothingAndReopeningClosesFirst)
{
    // ClosePopUp returns at once when there is no pop-up, before it reaches the event.
    m_field->ClosePopUp();
    EXPECT_TRUE(m_events.empty()) << "no AfterPopUp without a pop-up";
    m_field->ShowPopUp();
    const HWND first = field()->popUpWindow();
    m_field->ShowPopUp();
    EXPECT_FALSE(::IsWindow(first)) << "the first pop-up is not left behind";
    EXPECT_TRUE(::IsWindow(field()->popUpWindow()));
    // The first opening raises BeforePopUp; the second closes that pop-up, which raises
    // AfterPopUp, and then raises BeforePopUp for its own.
    EXPECT_EQ(m_events, (std::vector<std::string>{"BeforePopUp", "AfterPopUp", "BeforePopUp"}));
    m_field->UserControl_EnterFocus();
    EXPECT_EQ(field()->popUpWindow(), nullptr);
    // The last entry is still the one from the second opening, so this close added nothing.
    EXPECT_EQ(m_events.back(), "BeforePopUp") << "a close for the focus raises no AfterPopUp";
}

TEST_F(PopUpContainer, SizesBelowTheSmallestAreRefusedAndTextRaisesChange)
{
    // 239 and 240 are the two sides of the limit kSmallestSide, which holds for the height as
    // well.
    EXPECT_EQ(m_field->put_PopWidth(239), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(m_field->put_PopWidth(240), S_OK);
    EXPECT_EQ(m_field->put_PopHeight(100), CTL_E_INVALIDPROPERTYVALUE);
    Bstr text(u"same");
    m_field->put_Text(text.get());
    m_field->put_Text(text.get());
    // Setting the same text again raises Change again, as the property raises it on every set and
    // not only on a new value.
    EXPECT_EQ(m_events, (std::vector<std::string>{"Change", "Change"}));
}

TEST_F(PopUpContainer, AnUnknownControlNameLeavesAnEmptyPopUpThatStillCloses)
{
    Bstr name(u"noSuchControl");
    m_field->put_CtrlName(name.get());
    // The call reports the unknown name only after the pop-up has been created, so an error here
    // does not mean that nothing is open.
    EXPECT_NE(m_field->ShowPopUp(), S_OK);
    ASSERT_TRUE(field()->popUpWindow());
    // No control was borrowed, so the close has nothing to move back and just destroys the window.
    m_field->ClosePopUp();
    EXPECT_EQ(field()->popUpWindow(), nullptr);
}

} // namespace
