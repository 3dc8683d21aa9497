#include "controls/XHostBox/CXContainer.h"
#include "controls/XHostBox/prpProps.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContainerPropertyPage, OffersOnlyTheAboutBoxAndAppliesNothing)
{
    duve::testing::registerBuiltServers({"XHostBox"});
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    HRESULT hr = E_FAIL;
    HWND window = CControlHost::CreateControl("XHostBox.XContainer", &parent, CRect(0, 0, 182, 73), 7, nullptr, nullptr, &hr);
    ASSERT_EQ(hr, S_OK);
    IUnknown* container = CControlHost::GetControlUnknown(window);
    CAUUID pages;
    ASSERT_EQ(comQuery<ISpecifyPropertyPages>(container)->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    EXPECT_EQ(pages.pElems[0], CLSID_prpProps);
    CPropertyFrame frame;
    IUnknown* objects[] = {container};
    hr = frame.Create(parent.m_hWnd, "Container", objects, std::span(pages.pElems, pages.cElems), false);
    CoTaskMemFree(pages.pElems);
    ASSERT_EQ(hr, S_OK);
    PROPPAGEINFO info;
    ASSERT_EQ(frame.GetPage(0)->GetPageInfo(&info), S_OK);
    EXPECT_EQ(std::u16string(info.pszTitle), u"PropertyPage1");
    CoTaskMemFree(info.pszTitle);
    HWND button = nullptr;
    for (HWND child = ::GetWindow(frame.m_hWnd, GW_CHILD); child && !button; child = ::GetWindow(child, GW_HWNDNEXT))
        button = ::GetDlgItem(child, static_cast<int>(prpProps::kAbout));
    ASSERT_NE(button, nullptr);
    WCHAR text[32] = {};
    ::GetWindowTextW(button, text, 32);
    EXPECT_EQ(std::u16string(text), u"About this OCX");
    EXPECT_FALSE(frame.IsApplyEnabled());
    EXPECT_EQ(frame.GetPage(0)->IsPageDirty(), S_FALSE);
    frame.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
