#include "controls/OuterControls/CListView.h"
#include "controls/OuterControls/OuterControlsDispids.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/server/ServerExports.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

VARIANT tagNumber(LONG value) { return Variant(value).detach(); }

class ListViewStandIn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("MSComctlLib.ListViewCtrl", &m_parent, CRect(0, 0, 300, 200), 3, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        m_list = comQuery<_ListView>(control);
        m_object = static_cast<CListView*>(comQuery<IHostedControl>(control).get());
        m_list->put_ColumnHeader(1, Bstr(u"Control Name").get());
        m_list->put_ColumnHeader(2, Bstr(u"Conrol Type").get());
        addRow(u"lblB", u"Label", 1);
        addRow(u"Led (2)", u"ReraBattery", 2);
        addRow(u"cmdA", u"PushButton", 3);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    HRESULT addRow(const char16_t* key, const char16_t* type, LONG tag)
    {
        return m_list->AddRow(Bstr(key).get(), Bstr(key).get(), Bstr(type).get(), tagNumber(tag));
    }
    std::vector<std::string> order(HRESULT (_ListView::*getter)(LONG, BSTR*))
    {
        LONG count = 0;
        m_list->get_RowCount(&count);
        std::vector<std::string> texts;
        for (LONG i = 1; i <= count; ++i) {
            Bstr text;
            (m_list.get()->*getter)(i, text.put());
            texts.push_back(text.utf8());
        }
        return texts;
    }
    bool checked(LONG index)
    {
        VARIANT_BOOL value = VARIANT_FALSE;
        m_list->get_RowChecked(index, &value);
        return value != VARIANT_FALSE;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_ListView> m_list;
    CListView* m_object = nullptr;
};

TEST_F(ListViewStandIn, RowsAreKeyedAndCarryTheirTags)
{
    EXPECT_EQ(addRow(u"cmdA", u"Other", 9), CListView::kKeyNotUnique);
    LONG count = 0;
    m_list->get_RowCount(&count);
    EXPECT_EQ(count, 3);
    VARIANT tag;
    ASSERT_EQ(m_list->get_RowTag(2, &tag), S_OK);
    EXPECT_EQ(tag.lVal, 2);
    Bstr text;
    EXPECT_EQ(m_list->get_RowKey(4, text.put()), CListView::kIndexOutOfBounds);
    EXPECT_EQ(m_list->get_RowChecked(0, nullptr), CListView::kIndexOutOfBounds);
    m_list->ClearRows();
    m_list->get_RowCount(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(ListViewStandIn, BoxesTickedInTheWindowTravelWithTheirRowsWhenSorted)
{
    CListCtrl* window = static_cast<CListCtrl*>(CWnd::FromHandle(m_object->ListWindow()));
    window->SetItemState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_TRUE(checked(2)) << "the user's tick";
    m_list->put_SortKey(0);
    m_list->put_SortOrder(0);
    m_list->put_Sorted(VARIANT_TRUE);
    EXPECT_EQ(order(&_ListView::get_RowText), (std::vector<std::string>{"cmdA", "lblB", "Led (2)"}));
    EXPECT_TRUE(checked(3));
    EXPECT_FALSE(checked(1));
    m_list->put_SortKey(1);
    m_list->put_SortOrder(1);
    EXPECT_EQ(order(&_ListView::get_RowSubItem), (std::vector<std::string>{"ReraBattery", "PushButton", "Label"}));
    EXPECT_TRUE(checked(1));
    m_list->put_RowChecked(3, VARIANT_TRUE);
    EXPECT_EQ(window->GetItemState(2, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
}

TEST_F(ListViewStandIn, AClickOnAColumnHeaderNamesTheColumnFromOne)
{
    std::vector<LONG> clicks;
    auto sink = DispatchSink<__ListView>::create();
    sink->on(dispid::__ListView::ColumnClick, [&](const EventArgs& args) { clicks.push_back(args.toLong(0)); });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(m_list.get())->FindConnectionPoint(IID___ListView, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<__ListView*>(sink.get()), &cookie), S_OK);
    for (int x : {20, 160}) {
        ::SendMessageW(m_object->ListWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 6));
        ::SendMessageW(m_object->ListWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, 6));
    }
    EXPECT_EQ(clicks, (std::vector<LONG>{1, 2}));
    point->Unadvise(cookie);
}

} // namespace
