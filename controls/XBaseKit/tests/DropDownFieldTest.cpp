// The drop-down field hosted on a form, used with the mouse and the keyboard: the host's window
// opens below it, Escape and a click elsewhere close it, and nothing is left behind when the
// opening fails or the field goes while open.

#include "TestWindows.h"

#include "controls/XBaseKit/CXPopUp.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/EventConnection.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DropDownField : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XBaseKit"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
            nullptr));
        HRESULT hr = E_FAIL;
        m_fieldWindow = CControlHost::CreateControl("XBaseKit.XPopUp", &m_form, CRect(20, 20, 220, 44), 10, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_field = comQuery<_XPopUp>(CControlHost::GetControlUnknown(m_fieldWindow));
        ASSERT_TRUE(m_field);
        m_sink = DispatchSink<__XPopUp>::create();
        m_sink->on(dispid::__XPopUp::OpenPopUp, [this](const EventArgs& args) {
            m_events.push_back("OpenPopUp");
            if (m_offer)
                *args[0].plVal = m_offer();
        });
        m_sink->on(dispid::__XPopUp::ClosePopUp, [this](const EventArgs&) { m_events.push_back("ClosePopUp"); });
        m_sink->on(dispid::__XPopUp::AfterOpen, [this](const EventArgs&) { m_events.push_back("AfterOpen"); });
        m_sink->on(dispid::__XPopUp::TextChanged, [this](const EventArgs&) { m_events.push_back("TextChanged"); });
        m_connection = EventConnection(m_field.get(), __XPopUp::iid, m_sink.get());
        // The host's list: a child window of the form, hidden until asked for.
        m_list = ::CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD, 0, 0, 50, 50, m_form.m_hWnd, nullptr, nullptr,
            nullptr);
        ::SetFocus(m_fieldWindow);
        duve::testing::pumpQueued();
    }
    void TearDown() override
    {
        m_connection.Disconnect();
        m_field = nullptr;
        if (m_form.m_hWnd)
            m_form.DestroyWindow();
    }

    CXPopUp* field() { return static_cast<CXPopUp*>(static_cast<_XPopUp*>(m_field.get())); }
    LONG handleOf(HWND window) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)); }

    CWnd m_form;
    HWND m_fieldWindow = nullptr;
    HWND m_list = nullptr;
    ComPtr<_XPopUp> m_field;
    ComPtr<DispatchSink<__XPopUp>> m_sink;
    EventConnection m_connection;
    std::vector<std::string> m_events;
    std::function<LONG()> m_offer;
};

TEST_F(DropDownField, AClickOpensTheHostsWindowBelowTheField)
{
    m_offer = [this] { return handleOf(m_list); };
    duve::testing::tap(m_fieldWindow);
    duve::testing::pumpQueued();
    ASSERT_TRUE(field()->isOpen());
    EXPECT_EQ(m_events, (std::vector<std::string>{"OpenPopUp", "AfterOpen"}));
    RECT fieldRect{};
    RECT popUp{};
    ::GetWindowRect(m_fieldWindow, &fieldRect);
    ::GetWindowRect(field()->popUpWindow(), &popUp);
    EXPECT_EQ(popUp.top, fieldRect.bottom);
    EXPECT_EQ(popUp.left, fieldRect.left);
    EXPECT_EQ(::GetParent(m_list), field()->popUpWindow()) << "the list is taken into the pop-up";
    EXPECT_TRUE(::IsWindowVisible(m_list));

    m_field->ClosePopUp();
    EXPECT_FALSE(field()->isOpen());
    EXPECT_EQ(::GetParent(m_list), m_form.m_hWnd) << "the list is back on the form";
    EXPECT_FALSE(::IsWindowVisible(m_list));
    EXPECT_EQ(m_events.back(), "ClosePopUp");
    m_field->ClosePopUp();
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "ClosePopUp"), 1) << "a close while closed does nothing";
}

TEST_F(DropDownField, EscapeThroughTheKeyboardClosesThePopUpAndIsSwallowed)
{
    m_offer = [this] { return handleOf(m_list); };
    m_field->OpenPopUp();
    ASSERT_TRUE(field()->isOpen());
    ::SetFocus(m_list);
    xbasekit_testing::RecordingWindow observer;
    duve::testing::pressKey(VK_ESCAPE);
    duve::testing::pumpQueued();
    EXPECT_FALSE(field()->isOpen());

    // Closed, Escape passes through untouched.
    ::ShowWindow(observer.hwnd(), SW_SHOW);
    ::SetForegroundWindow(observer.hwnd());
    ::SetFocus(observer.hwnd());
    duve::testing::pumpQueued();
    observer.clear();
    duve::testing::pressKey(VK_ESCAPE);
    duve::testing::pumpQueued();
    ASSERT_TRUE(observer.received(WM_KEYDOWN));
    EXPECT_EQ(observer.last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_ESCAPE));
}

TEST_F(DropDownField, TheDownKeyOpensAndARefusalOpensNothing)
{
    duve::testing::pressKey(VK_DOWN);
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::string>{"OpenPopUp"})) << "the host left 0: nothing opens";
    EXPECT_FALSE(field()->isOpen());
    m_offer = [] { return 123456; };
    m_field->OpenPopUp();
    EXPECT_FALSE(field()->isOpen()) << "no such window";
    EXPECT_TRUE(::LockWindowUpdate(m_form.m_hWnd)) << "no update lock is left behind";
    ::LockWindowUpdate(nullptr);
}

TEST_F(DropDownField, AFailureInsideTheOpeningLeavesNoUpdateLock)
{
    // The host destroys its window while the pop-up is being built.
    m_offer = [this] { return handleOf(m_list); };
    m_sink->on(dispid::__XPopUp::AfterOpen, [this](const EventArgs&) { m_field->ClosePopUp(); });
    m_field->OpenPopUp();
    EXPECT_FALSE(field()->isOpen());
    EXPECT_TRUE(::LockWindowUpdate(m_form.m_hWnd));
    ::LockWindowUpdate(nullptr);
}

TEST_F(DropDownField, AnUnownedHostWindowIsClosedAndDestroyedAtTheEnd)
{
    HWND unowned = ::CreateWindowExW(0, u"LISTBOX", u"", WS_OVERLAPPED | WS_CAPTION, 0, 0, 80, 80, nullptr, nullptr,
        nullptr, nullptr);
    m_offer = [&] { return handleOf(unowned); };
    m_field->OpenPopUp();
    ASSERT_TRUE(field()->isOpen());
    EXPECT_EQ(field()->popUpWindow(), unowned) << "restyled, not wrapped";
    m_field->ClosePopUp();
    EXPECT_FALSE(::IsWindow(unowned));
}

TEST_F(DropDownField, DestroyingTheFieldWhileOpenClosesThePopUp)
{
    m_offer = [this] { return handleOf(m_list); };
    m_field->OpenPopUp();
    ASSERT_TRUE(field()->isOpen());
    const HWND container = field()->popUpWindow();
    ::DestroyWindow(m_fieldWindow);
    EXPECT_FALSE(::IsWindow(container));
    EXPECT_EQ(::GetParent(m_list), m_form.m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(m_list));
}

TEST_F(DropDownField, PropertiesRefuseTooSmallPopUpsAndRaiseTextChanged)
{
    const float pixel = 15; // twips
    EXPECT_EQ(m_field->put_PopUpHeight(24 * pixel), S_OK);
    EXPECT_EQ(m_field->put_PopUpHeight(24 * pixel - 1), CTL_E_INVALIDPROPERTYVALUE);
    float width = 0;
    m_field->get_PopUpWidth(&width);
    EXPECT_EQ(m_field->put_PopUpWidth(-5), S_OK) << "ignored while the width follows the field";
    float after = 0;
    m_field->get_PopUpWidth(&after);
    EXPECT_EQ(after, width);
    Bstr text(u"same");
    m_field->put_Text(text.get());
    m_field->put_Text(text.get());
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "TextChanged"), 2);
    m_field->put_TextChangedEvent(VARIANT_FALSE);
    m_field->put_Text(text.get());
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "TextChanged"), 2);
    m_field->put_ScaleMode(scPixels);
    float height = 0;
    m_field->get_PopUpHeight(&height);
    EXPECT_FLOAT_EQ(height, 24) << "the pixel size is kept";
}

} // namespace
