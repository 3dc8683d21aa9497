#include "controls/XRotary/Appearance.h"
#include "controls/XRotary/Ticks.h"
#include "controls/XRotary/XRotary.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/com/Bstr.h"
#include "platform/com/TaskMemory.h"
#include "platform/controls/ControlConstants.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace xrotary;
using duve::testing::pumpQueued;
using duve::testing::tap;

// A knob with three items in a visible property frame, its pages driven by taps and keys.
class KnobPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XRotary"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl("XRotary.XSelKnob", &m_parent, CRect(0, 0, 240, 240), 10, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_knob = comQuery<_XSelKnob>(CControlHost::GetControlUnknown(window));
        ComPtr<_colKnobItems> items;
        m_knob->get_KnobItems(items.put());
        for (const char16_t* caption : {u"850", u"1310", u"1550"}) {
            VARIANT text{};
            text.vt = VT_BSTR;
            text.bstrVal = SysAllocString(caption);
            VARIANT enabled{};
            enabled.vt = VT_BOOL;
            enabled.boolVal = VARIANT_TRUE;
            VARIANT key{};
            key.vt = VT_BSTR;
            key.bstrVal = SysAllocString(caption);
            items->Add(text, enabled, key, nullptr);
            VariantClear(&text);
            VariantClear(&key);
        }
        m_knob->put_TickPosition(2);
    }
    void TearDown() override
    {
        m_frame.reset();
        m_parent.DestroyWindow();
    }

    void open(std::vector<IUnknown*> objects = {})
    {
        if (objects.empty())
            objects.push_back(m_knob.get());
        CAUUID pages;
        ASSERT_EQ(comQuery<ISpecifyPropertyPages>(m_knob.get())->GetPages(&pages), S_OK);
        m_pageIds.assign(pages.pElems, pages.pElems + pages.cElems);
        CoTaskMemFree(pages.pElems);
        m_frame = std::make_unique<CPropertyFrame>();
        ASSERT_EQ(m_frame->Create(m_parent.m_hWnd, "Knob Properties", objects, m_pageIds), S_OK);
        m_appearance = static_cast<Appearance*>(m_frame->GetPage(0));
        m_ticks = static_cast<Ticks*>(m_frame->GetPage(1));
        pumpQueued();
    }
    std::u16string text(HWND window)
    {
        wchar_t buffer[128] = {};
        ::GetWindowTextW(window, reinterpret_cast<LPWSTR>(buffer), 128);
        return std::u16string(reinterpret_cast<const char16_t*>(buffer));
    }
    // A tap into the box, its old text erased with the keys and the new one typed.
    void retype(HWND box, std::u16string_view value)
    {
        tap(box);
        pumpQueued();
        duve::testing::pressKey(VK_END);
        for (std::size_t i = text(box).size(); i > 0; --i)
            duve::testing::pressKey(VK_BACK);
        duve::testing::typeText(value);
        pumpQueued();
    }
    std::vector<std::u16string> entries()
    {
        HWND list = m_ticks->Field(Ticks::kTicks);
        std::vector<std::u16string> result;
        const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char16_t buffer[64] = {};
            ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            result.emplace_back(buffer);
        }
        return result;
    }
    void tapEntry(int index)
    {
        HWND list = m_ticks->Field(Ticks::kTicks);
        RECT place{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
        tap(list, POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        pumpQueued();
    }
    std::vector<std::u16string> knobCaptions()
    {
        ComPtr<_colKnobItems> items;
        m_knob->get_KnobItems(items.put());
        LONG count = 0;
        items->get_Count(&count);
        std::vector<std::u16string> result;
        for (LONG i = 1; i <= count; ++i) {
            VARIANT position{};
            position.vt = VT_I4;
            position.lVal = i;
            ComPtr<_CKnobItem> item;
            items->get_Item(position, item.put());
            Bstr caption;
            item->get_Caption(caption.put());
            result.emplace_back(caption.view());
        }
        return result;
    }
    double radius()
    {
        double value = 0;
        m_knob->get_KnobRadius(&value);
        return value;
    }

    CWnd m_parent;
    ComPtr<_XSelKnob> m_knob;
    std::vector<CLSID> m_pageIds;
    std::unique_ptr<CPropertyFrame> m_frame;
    Appearance* m_appearance = nullptr;
    Ticks* m_ticks = nullptr;
};

TEST_F(KnobPages, TheKnobNamesAppearanceAndTicks)
{
    open();
    ASSERT_EQ(m_pageIds.size(), 2u);
    EXPECT_EQ(m_pageIds[0], CLSID_Appearance);
    EXPECT_EQ(m_pageIds[1], CLSID_Ticks);
}

TEST_F(KnobPages, AppearanceShowsTheKnobAndAppliesTypedValues)
{
    open();
    EXPECT_EQ(text(m_appearance->Field(Appearance::kTickPosition)), u"2");
    EXPECT_EQ(text(m_appearance->Field(Appearance::kKnobRadius)), u"35");
    EXPECT_EQ(::SendMessageW(m_appearance->Field(Appearance::kEnabled), BM_GETCHECK, 0, 0), BST_CHECKED);
    retype(m_appearance->Field(Appearance::kKnobRadius), u"50");
    retype(m_appearance->Field(Appearance::kTickPosition), u"1");
    tap(m_appearance->Field(Appearance::kEnabled));
    pumpQueued();
    ASSERT_TRUE(m_frame->IsApplyEnabled());
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    EXPECT_EQ(radius(), 50);
    SHORT position = 0;
    m_knob->get_TickPosition(&position);
    EXPECT_EQ(position, 1);
    VARIANT_BOOL enabled = VARIANT_TRUE;
    m_knob->get_Enabled(&enabled);
    EXPECT_EQ(enabled, VARIANT_FALSE);
}

TEST_F(KnobPages, ATextThatIsNoNumberLeavesThePropertyAndShowsItAgain)
{
    open();
    retype(m_appearance->Field(Appearance::kKnobRadius), u"abc");
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    EXPECT_EQ(radius(), 35);
    EXPECT_EQ(text(m_appearance->Field(Appearance::kKnobRadius)), u"35");
}

TEST_F(KnobPages, AnEmptiedBoxGetsTheValueBackWhenLeft)
{
    open();
    retype(m_appearance->Field(Appearance::kStartAngle), u"");
    tap(m_appearance->Field(Appearance::kKnobRadius));
    pumpQueued();
    EXPECT_EQ(text(m_appearance->Field(Appearance::kStartAngle)), u"270");
}

TEST_F(KnobPages, AZeroSpacingIsIgnoredByTheKnobButStaysInTheBox)
{
    open();
    retype(m_appearance->Field(Appearance::kTicksSpacingAngle), u"0");
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    float spacing = 0;
    m_knob->get_TicksSpacingAngle(&spacing);
    EXPECT_EQ(spacing, 45);
    EXPECT_EQ(text(m_appearance->Field(Appearance::kTicksSpacingAngle)), u"0");
}

TEST_F(KnobPages, TicksListsTheItemsAndEditsTheTappedOne)
{
    open();
    m_frame->SetActivePage(1);
    pumpQueued();
    EXPECT_EQ(entries(), (std::vector<std::u16string>{u"850", u"1310", u"1550"}));
    EXPECT_FALSE(::IsWindowEnabled(m_ticks->Field(Ticks::kDelete)));
    tapEntry(1);
    EXPECT_TRUE(::IsWindowEnabled(m_ticks->Field(Ticks::kDelete)));
    EXPECT_EQ(text(m_ticks->Field(Ticks::kCaption)), u"1310");
    retype(m_ticks->Field(Ticks::kCaption), u"1383");
    EXPECT_EQ(entries()[1], u"1383");
    tap(m_ticks->Field(Ticks::kEnabled));
    pumpQueued();
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    EXPECT_EQ(knobCaptions(), (std::vector<std::u16string>{u"850", u"1383", u"1550"}));
    SHORT position = 0;
    m_knob->get_TickPosition(&position);
    EXPECT_EQ(position, 2);
}

TEST_F(KnobPages, AddedTicksAreNumberedByTheCountBeforeAndDeleteClearsTheSelection)
{
    ComPtr<_colKnobItems> items;
    m_knob->get_KnobItems(items.put());
    items->Clear();
    open();
    m_frame->SetActivePage(1);
    pumpQueued();
    for (int i = 0; i < 3; ++i) {
        tap(m_ticks->Field(Ticks::kAdd));
        pumpQueued();
    }
    EXPECT_EQ(entries(), (std::vector<std::u16string>{u"{Item 1}", u"{Item 2}", u"{Item 3}"}));
    tapEntry(0);
    tap(m_ticks->Field(Ticks::kDelete));
    pumpQueued();
    EXPECT_EQ(::SendMessageW(m_ticks->Field(Ticks::kTicks), LB_GETCURSEL, 0, 0), -1);
    EXPECT_FALSE(::IsWindowEnabled(m_ticks->Field(Ticks::kDelete)));
    EXPECT_FALSE(::IsWindowEnabled(m_ticks->Field(Ticks::kCaption)));
    tap(m_ticks->Field(Ticks::kAdd));
    pumpQueued();
    EXPECT_EQ(entries(), (std::vector<std::u16string>{u"{Item 2}", u"{Item 3}", u"{Item 3}"}));
}

// Applying replaces the items by the page's copies: the keys they were added under are gone.
TEST_F(KnobPages, ApplyingTicksDropsTheItemKeys)
{
    open();
    m_frame->SetActivePage(1);
    pumpQueued();
    tap(m_ticks->Field(Ticks::kAdd));
    pumpQueued();
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    EXPECT_EQ(knobCaptions().size(), 4u);
    ComPtr<_colKnobItems> items;
    m_knob->get_KnobItems(items.put());
    VARIANT key{};
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(u"850");
    ComPtr<_CKnobItem> item;
    EXPECT_TRUE(FAILED(items->get_Item(key, item.put())));
    VariantClear(&key);
}

TEST_F(KnobPages, OnlyTheFirstSelectedKnobIsWritten)
{
    HRESULT hr = E_FAIL;
    HWND second = CControlHost::CreateControl("XRotary.XSelKnob", &m_parent, CRect(0, 0, 100, 100), 11, nullptr, nullptr, &hr);
    auto other = comQuery<_XSelKnob>(CControlHost::GetControlUnknown(second));
    open({m_knob.get(), other.get()});
    retype(m_appearance->Field(Appearance::kKnobRadius), u"60");
    ASSERT_EQ(m_frame->ApplyNow(), S_OK);
    double untouched = 0;
    other->get_KnobRadius(&untouched);
    EXPECT_EQ(radius(), 60);
    EXPECT_EQ(untouched, 35);
}

} // namespace
