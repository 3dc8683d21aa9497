/*
 * Drives the property page through a property frame opened on a hosted navigation bar. SetUp
 * creates the bar and openFrame shows the frame with the bar as its one object, so whatever a test
 * puts on the bar before openFrame is what the fields have to show. Edits are made with window
 * messages and the notifications that go with them. The tests then read the bar through its
 * interface to see what ApplyNow let through and what Cancel held back.
 */
#include "controls/XYqNavBar/CXCtrlNavigator.h"
#include "controls/XYqNavBar/GeneralXCtrlNav.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xyqnavbar;

// A field of the frame's active page by its id.
HWND pageField(HWND frame, UINT id)
{
    // GetDlgItem looks only at direct children, so each child window of the frame is asked in
    // turn; null when none has the id.
    for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (HWND field = ::GetDlgItem(child, static_cast<int>(id)))
            return field;
    }
    return nullptr;
}

std::u16string fieldText(HWND field)
{
    // Zeroed, so that a missing field reads as empty text; anything beyond 63 characters is cut
    // off.
    WCHAR text[64] = {};
    ::GetWindowTextW(field, text, 64);
    return text;
}

// Sets the text, then sends the parent EN_CHANGE explicitly, so the page hears of the edit as it
// would from typing.
void typeInto(HWND field, const char16_t* text, UINT id)
{
    ::SetWindowTextW(field, text);
    ::SendMessageW(::GetParent(field), WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(field));
}

// CB_SETCURSEL raises no CBN_SELCHANGE by itself, so the notification that a user's choice would
// cause is sent by hand.
void choose(HWND list, int position, UINT id)
{
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

class GeneralPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XYqNavBar", "ReraTabCtrl", "OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl("XYqNavBar.XCtrlNavigator", &m_parent, CRect(0, 0, 150, 548), 5,
            nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_bar = comQuery<_XCtrlNavigator>(CControlHost::GetControlUnknown(window));
    }
    void TearDown() override
    {
        // The frame goes before its parent window; a test that stopped before openFrame has none
        // to destroy.
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void openFrame()
    {
        CAUUID pages;
        ASSERT_EQ(comQuery<ISpecifyPropertyPages>(m_bar.get())->GetPages(&pages), S_OK);
        ASSERT_EQ(pages.cElems, 3u);
        EXPECT_EQ(pages.pElems[0], CLSID_GeneralXCtrlNav);
        EXPECT_EQ(pages.pElems[1], CLSID_StockFontPage);
        EXPECT_EQ(pages.pElems[2], CLSID_StockPicturePage);
        IUnknown* objects[] = {m_bar.get()};
        HRESULT hr = m_frame.Create(m_parent.m_hWnd, "Navigator", objects, std::span(pages.pElems, pages.cElems), false);
        // GetPages allocates the array for its caller. It is freed ahead of the assertion, which
        // returns from here on failure.
        CoTaskMemFree(pages.pElems);
        ASSERT_EQ(hr, S_OK);
    }
    std::string caption(HRESULT (_XCtrlNavigator::*getter)(BSTR*))
    {
        Bstr text;
        (m_bar.get()->*getter)(text.put());
        return text.utf8();
    }

    CWnd m_parent;
    ComPtr<_XCtrlNavigator> m_bar;
    CPropertyFrame m_frame;
};

TEST_F(GeneralPage, ThePageShowsTheControlAndAppliesEveryFieldToIt)
{
    m_bar->put_TabCaption2(Bstr(u"Modules").get());
    m_bar->put_Color(4);
    m_bar->put_SelectedItem(2);
    m_bar->put_Enabled(VARIANT_FALSE);
    openFrame();
    const HWND frame = m_frame.m_hWnd;
    EXPECT_EQ(fieldText(pageField(frame, GeneralXCtrlNav::kTabCaption1)), u"Instrument");
    EXPECT_EQ(fieldText(pageField(frame, GeneralXCtrlNav::kTabCaption1 + 1)), u"Modules");
    EXPECT_EQ(fieldText(pageField(frame, GeneralXCtrlNav::kExitCaption)), u"Exit");
    EXPECT_EQ(::SendMessageW(pageField(frame, GeneralXCtrlNav::kColor), CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(::SendMessageW(pageField(frame, GeneralXCtrlNav::kSelectedItem), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(pageField(frame, GeneralXCtrlNav::kEnabled), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(m_frame.IsApplyEnabled()) << "loading the fields is no change";

    typeInto(pageField(frame, GeneralXCtrlNav::kHelpCaption), u"Aide", GeneralXCtrlNav::kHelpCaption);
    EXPECT_TRUE(m_frame.IsApplyEnabled());
    choose(pageField(frame, GeneralXCtrlNav::kColor), 1, GeneralXCtrlNav::kColor);
    ::SendMessageW(pageField(frame, GeneralXCtrlNav::kEnabled), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    EXPECT_EQ(caption(&_XCtrlNavigator::get_HelpCaption), "Aide");
    // A caption nobody edited has to come through the apply unchanged.
    EXPECT_EQ(caption(&_XCtrlNavigator::get_TabCaption2), "Modules");
    LONG value = -1;
    m_bar->get_Color(&value);
    EXPECT_EQ(value, 1);
    // value still holds 1 from the colour, so a getter that wrote nothing would fail against 2.
    m_bar->get_SelectedItem(&value);
    EXPECT_EQ(value, 2);
    // BM_SETCHECK sends the page no click notification, so this result depends on the box's state
    // being read when the changes are applied.
    VARIANT_BOOL enabled = VARIANT_FALSE;
    m_bar->get_Enabled(&enabled);
    EXPECT_EQ(enabled, VARIANT_TRUE);
    EXPECT_FALSE(m_frame.IsApplyEnabled());
}

TEST_F(GeneralPage, EditsLeftUnappliedNeverReachTheControl)
{
    openFrame();
    typeInto(pageField(m_frame.m_hWnd, GeneralXCtrlNav::kTabCaption1), u"Scope", GeneralXCtrlNav::kTabCaption1);
    m_frame.Cancel();
    EXPECT_EQ(caption(&_XCtrlNavigator::get_TabCaption1), "Instrument");
}

} // namespace
