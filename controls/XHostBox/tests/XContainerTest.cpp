#include "controls/XHostBox/CXContainer.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

constexpr HRESULT kAnotherControl = hresultOf(0x800A7530);
constexpr HRESULT kObjectNotSet = hresultOf(0x800A005B);

class ControlContainer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XHostBox", "ReraBattery"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    ComPtr<_XContainer> place(LPCTSTR name = "XHostBox.XContainer")
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, &m_parent, CRect(10, 10, 192, 83), 7, nullptr, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return m_window ? comQuery<_XContainer>(CControlHost::GetControlUnknown(m_window)) : nullptr;
    }
    HRESULT create(_XContainer* container, const char* progId)
    {
        return container->CreateControl(Bstr::fromUtf8(progId).get());
    }
    RECT childRect() const
    {
        RECT rect{};
        HWND child = ::GetWindow(m_window, GW_CHILD);
        if (child) {
            ::GetWindowRect(child, &rect);
            RECT origin{};
            ::GetWindowRect(m_window, &origin);
            ::OffsetRect(&rect, -origin.left, -origin.top);
        }
        return rect;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
};

TEST_F(ControlContainer, TheHostedControlFillsTheContainerAndAnswersByName)
{
    for (LPCTSTR name : {"XHostBox.XContainer", "{9CC3A77C-7DAE-488E-B163-5ED229679F4C}"}) {
        auto container = place(name);
        ASSERT_TRUE(container) << name;
        ASSERT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
        const RECT rect = childRect();
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 182);
        EXPECT_EQ(rect.bottom, 73);
        EXPECT_TRUE(::IsWindowVisible(::GetWindow(m_window, GW_CHILD)));

        ComPtr<IDispatch> hosted;
        ASSERT_EQ(container->get_HostedControl(hosted.put()), S_OK);
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = 40;
        ASSERT_EQ(late_bound::Put(hosted.get(), u"Value", value), S_OK);
        VARIANT read;
        ASSERT_EQ(late_bound::Get(hosted.get(), u"Value", &read), S_OK);
        EXPECT_EQ(read.lVal, 40);
        ::DestroyWindow(m_window);
    }
}

TEST_F(ControlContainer, ASecondControlIsRefusedAndTheFirstStays)
{
    auto container = place();
    ASSERT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
    HWND first = ::GetWindow(m_window, GW_CHILD);
    EXPECT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), kAnotherControl);
    const ErrorText error = TakeErrorText();
    EXPECT_EQ(error.description, u"Cannot create another control since another one was already created.");
    EXPECT_EQ(error.source, u"XContainer::CreateControl");
    EXPECT_EQ(::GetWindow(m_window, GW_CHILD), first);
    EXPECT_EQ(::GetWindow(first, GW_HWNDNEXT), nullptr) << "one child only";
}

TEST_F(ControlContainer, RemovingFreesThePlaceForAnotherControl)
{
    auto container = place();
    EXPECT_EQ(container->RemoveControl(), S_OK) << "nothing to remove";
    ComPtr<IDispatch> hosted;
    EXPECT_EQ(container->get_HostedControl(hosted.put()), kObjectNotSet);
    TakeErrorText();
    ASSERT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
    ASSERT_EQ(container->RemoveControl(), S_OK);
    EXPECT_EQ(::GetWindow(m_window, GW_CHILD), nullptr);
    EXPECT_EQ(container->get_HostedControl(hosted.put()), kObjectNotSet);
    TakeErrorText();
    EXPECT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
}

TEST_F(ControlContainer, AnUnknownProgIdFailsAndLeavesTheContainerEmpty)
{
    auto container = place();
    EXPECT_TRUE(FAILED(create(container.get(), "Nobody.Nothing")));
    EXPECT_EQ(::GetWindow(m_window, GW_CHILD), nullptr);
    EXPECT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
}

TEST_F(ControlContainer, ResizingTheContainerResizesTheChildAtOnce)
{
    auto container = place();
    ASSERT_EQ(create(container.get(), "prjReraBattery.ReraBattery"), S_OK);
    ::MoveWindow(m_window, 0, 0, 250, 120, TRUE);
    const RECT rect = childRect();
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_EQ(rect.bottom - rect.top, 120);
}

} // namespace
