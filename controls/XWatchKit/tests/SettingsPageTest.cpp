/*
 * Drives the settings property page through a real property frame: a hosted tile gets known
 * values, and the page's fields are read and changed by window messages. The fixture builds a
 * parent window and a tile for each test, and openFrame turns the tile's own page list into the
 * frame. Tile properties are set before openFrame, since the fields are compared with them, and
 * are read back from the tile after ApplyNow.
 */
#include "controls/XWatchKit/CXMonitorContainer.h"
#include "controls/XWatchKit/Settings.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GetDlgItem looks at direct children only, and the fields sit inside a page window below the
// frame, so each child of the frame is asked in turn. Returns null when none holds the id.
HWND settingsField(HWND frame, UINT id)
{
    for (HWND child = ::GetWindow(frame, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (HWND field = ::GetDlgItem(child, static_cast<int>(id)))
            return field;
    }
    return nullptr;
}

bool isChecked(HWND frame, UINT id) { return ::SendMessageW(settingsField(frame, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK changes the button without notifying its parent, so the BN_CLICKED message that a
// real click would cause is sent by hand.
void clickOption(HWND frame, UINT id)
{
    HWND option = settingsField(frame, id);
    ::SendMessageW(option, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(::GetParent(option), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(option));
}

class SettingsPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XWatchKit", "ReraBattery", "Rera3DCtrl", "XHostBox"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl("XWatchKit.XMonitorContainer", &m_parent, CRect(0, 0, 218, 132), 9,
            nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_tile = comQuery<_XMonitorContainer>(CControlHost::GetControlUnknown(window));
    }
    void TearDown() override
    {
        // The frame exists only if openFrame got that far, and it has to go before the window it
        // was created on.
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void openFrame()
    {
        CAUUID pages;
        ASSERT_EQ(comQuery<ISpecifyPropertyPages>(m_tile.get())->GetPages(&pages), S_OK);
        ASSERT_EQ(pages.cElems, 3u);
        EXPECT_EQ(pages.pElems[0], CLSID_Settings);
        EXPECT_EQ(pages.pElems[1], CLSID_StockColorPage);
        EXPECT_EQ(pages.pElems[2], CLSID_StockFontPage);
        IUnknown* objects[] = {m_tile.get()};
        HRESULT hr = m_frame.Create(m_parent.m_hWnd, "Tile", objects, std::span(pages.pElems, pages.cElems), false);
        // The caller owns the array from GetPages. It is freed before the assert on hr, which
        // would return early and leak it.
        CoTaskMemFree(pages.pElems);
        ASSERT_EQ(hr, S_OK);
    }

    CWnd m_parent;
    ComPtr<_XMonitorContainer> m_tile;
    CPropertyFrame m_frame;
};

TEST_F(SettingsPage, ThePageShowsTheTileAndAppliesTheOptionsAsNumbers)
{
    m_tile->put_Caption(Bstr(u"Pressure").get());
    m_tile->put_Color(rera3d::EFC_MAGENTA);
    m_tile->put_BorderStyle(FixedSingle);
    m_tile->put_Appearance(Flat);
    openFrame();
    const HWND frame = m_frame.m_hWnd;
    WCHAR caption[32] = {};
    ::GetWindowTextW(settingsField(frame, Settings::kCaption), caption, 32);
    EXPECT_EQ(std::u16string(caption), u"Pressure");
    EXPECT_TRUE(isChecked(frame, Settings::kBorderFixedSingle));
    EXPECT_FALSE(isChecked(frame, Settings::kBorderNone));
    EXPECT_TRUE(isChecked(frame, Settings::kAppearanceFlat));
    EXPECT_FALSE(isChecked(frame, Settings::kAppearance3D));
    EXPECT_TRUE(isChecked(frame, Settings::kEnabled));
    EXPECT_EQ(::SendMessageW(settingsField(frame, Settings::kTheme), CB_GETCURSEL, 0, 0), 3);

    ::SetWindowTextW(settingsField(frame, Settings::kCaption), u"Flow");
    clickOption(frame, Settings::kBorderNone);
    clickOption(frame, Settings::kAppearance3D);
    ::SendMessageW(settingsField(frame, Settings::kTheme), CB_SETCURSEL, 6, 0);
    // CB_SETCURSEL sends no notification, so it is the caption edit or the option clicks that must
    // have enabled Apply.
    ASSERT_TRUE(m_frame.IsApplyEnabled());
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    Bstr text;
    m_tile->get_Caption(text.put());
    EXPECT_EQ(text.utf8(), "Flow");
    // Each local starts with a value other than the expected one, so a getter that writes nothing
    // fails the comparison.
    EBORDER_STYLE border = FixedSingle;
    m_tile->get_BorderStyle(&border);
    EXPECT_EQ(border, None);
    EAPPEARENCE appearance = Flat;
    m_tile->get_Appearance(&appearance);
    EXPECT_EQ(appearance, ThreeD);
    LONG colour = rera3d::EFC_BLUE;
    m_tile->get_Color(&colour);
    EXPECT_EQ(colour, rera3d::EFC_YELLOW);
}

} // namespace
