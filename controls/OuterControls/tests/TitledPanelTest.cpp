// The titled panel as the tuning list hosts it: colours, border, title band and its bag.

#include "controls/OuterControls/CiPanelX.h"
#include "controls/OuterControls/OuterControls.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace {

using duve::testing::captureWindow;
using duve::testing::countColour;
using duve::testing::MemoryBag;
using duve::testing::rgbOf;

class TitledPanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    ComPtr<_iPanelX> place(IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("iProfessional.iPanelX", &m_parent, CRect(10, 10, 210, 160), 30, bag,
            nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return comQuery<_iPanelX>(CControlHost::GetControlUnknown(m_window));
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(TitledPanel, DrawsItsBackgroundTitleAndBevelInItsColours)
{
    auto panel = place();
    ASSERT_TRUE(panel);
    constexpr COLORREF kBack = RGB(200, 230, 255);
    constexpr COLORREF kTitle = RGB(180, 0, 0);
    panel->put_BackGroundColor(kBack);
    panel->put_TitleFontColor(kTitle);
    panel->put_TitleText(Bstr(u"Values").get());
    ::UpdateWindow(m_window);
    QImage shown = captureWindow(m_window);
    ASSERT_FALSE(shown.isNull());
    const int band = static_cast<CiPanelX*>(static_cast<_iPanelX*>(panel.get()))->TitleBandHeight();
    EXPECT_GT(countColour(shown.copy(0, 0, 200, band + 2), rgbOf(kTitle)), 10) << "the title's text in the band";
    EXPECT_EQ(countColour(shown.copy(0, band + 3, 200, 150 - band - 3), rgbOf(kTitle)), 0) << "nothing below the band";
    EXPECT_EQ(shown.pixel(100, 120), rgbOf(kBack));
    EXPECT_NE(shown.pixel(0, 120), rgbOf(kBack)) << "the raised border";

    panel->put_BorderStyle(0);
    ::UpdateWindow(m_window);
    EXPECT_EQ(captureWindow(m_window).pixel(0, 120), rgbOf(kBack)) << "no border";
    EXPECT_EQ(panel->put_BorderStyle(3), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(panel->put_TitleMarginTop(-1), CTL_E_INVALIDPROPERTYVALUE);
}

TEST_F(TitledPanel, TheBandGrowsWithItsMarginsAndTheBagKeepsThem)
{
    auto panel = place();
    ASSERT_TRUE(panel);
    auto* object = static_cast<CiPanelX*>(static_cast<_iPanelX*>(panel.get()));
    const int band = object->TitleBandHeight();
    panel->put_TitleMarginTop(5);
    panel->put_TitleMarginBottom(7);
    EXPECT_EQ(object->TitleBandHeight(), band + 8) << "two and two pixels by default";
    panel->put_TitleText(Bstr(u"Title").get());
    panel->put_ShowTitleBevel(VARIANT_FALSE);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(panel.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"BorderStyle"), 0u) << "a default is not written";

    auto copy = place(bag.get());
    LONG top = 0, bottom = 0;
    copy->get_TitleMarginTop(&top);
    copy->get_TitleMarginBottom(&bottom);
    EXPECT_EQ(top, 5);
    EXPECT_EQ(bottom, 7);
    VARIANT_BOOL bevel = VARIANT_TRUE;
    copy->get_ShowTitleBevel(&bevel);
    EXPECT_EQ(bevel, VARIANT_FALSE);
    Bstr title;
    copy->get_TitleText(title.put());
    EXPECT_EQ(title.utf8(), "Title");
}

} // namespace
