#include "controls/XTrimmer/CXObjectTuning.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "controls/XTrimmer/XTrimmerDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace xtrimmer;
using duve::testing::pumpQueued;
using duve::testing::tap;

int g_tuningBeeps = 0;

struct Event {
    Event(std::string n, std::u16string t = {}, double x = 0) : name(std::move(n)), text(std::move(t)), number(x) { }
    std::string name;
    std::u16string text;
    double number = 0;
    bool operator==(const Event&) const = default;
};

std::u16string textOf(const Bstr& text) { return std::u16string(text.view()); }

class TuningList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XTrimmer"}); }
    void SetUp() override
    {
        g_tuningBeeps = 0;
        m_previousBeep = SetMessageBeepHook([](UINT) { ++g_tuningBeeps; });
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XTrimmer.XObjectTuning", &m_parent, CRect(10, 10, 257, 265), 1, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_tuning = comQuery<_XObjectTuning>(CControlHost::GetControlUnknown(m_window));
        m_control = static_cast<CXObjectTuning*>(m_tuning.get());
        m_sink = DispatchSink<__XObjectTuning>::create();
        using namespace dispid::__XObjectTuning;
        m_sink->on(OnListChange, [this](const EventArgs&) { m_events.push_back({"ListChange"}); });
        m_sink->on(OnSelectionChange, [this](const EventArgs& a) { m_events.push_back({"SelectionChange", textOf(a.toBstr(0))}); });
        m_sink->on(OnBeforeSelectionChange,
            [this](const EventArgs& a) { m_events.push_back({"BeforeSelectionChange", textOf(a.toBstr(0))}); });
        m_sink->on(OnItemAdded, [this](const EventArgs& a) { m_events.push_back({"ItemAdded", {}, a.toDouble(0)}); });
        m_sink->on(OnItemDeleted, [this](const EventArgs& a) { m_events.push_back({"ItemDeleted", {}, a.toDouble(0)}); });
        m_sink->on(OnError, [this](const EventArgs& a) {
            m_events.push_back({"Error", textOf(a.toBstr(2)), static_cast<double>(a.toLong(0))});
        });
        m_sink->on(OnBeforeDeleteItem, [this](const EventArgs& a) {
            m_events.push_back({"BeforeDeleteItem"});
            *a[0].pboolVal = m_cancelDelete ? VARIANT_TRUE : VARIANT_FALSE;
        });
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_tuning.get())->FindConnectionPoint(IID___XObjectTuning, &m_point), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__XObjectTuning*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        SetMessageBeepHook(m_previousBeep);
    }

    ComPtr<_ColListItem> values()
    {
        ComPtr<_ColListItem> list;
        m_tuning->get_ListItem(list.put());
        return list;
    }
    void fill(std::initializer_list<double> numbers, bool deletable = true)
    {
        auto list = values();
        for (double n : numbers) {
            VARIANT value{};
            value.vt = VT_R8;
            value.dblVal = n;
            VARIANT key{};
            key.vt = VT_ERROR;
            key.scode = DISP_E_PARAMNOTFOUND;
            list->Add(value, deletable ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_FALSE, key, nullptr);
        }
    }
    std::vector<std::u16string> rows()
    {
        std::vector<std::u16string> texts;
        const int count = static_cast<int>(::SendMessageW(m_control->ListWindow(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char16_t buffer[64] = {};
            LVITEMW item;
            item.iSubItem = 1;
            item.pszText = buffer;
            item.cchTextMax = 64;
            ::SendMessageW(m_control->ListWindow(), LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.emplace_back(buffer);
        }
        return texts;
    }
    int selectedRow()
    {
        return static_cast<int>(::SendMessageW(m_control->ListWindow(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) + 1;
    }
    void tapRow(int row)
    {
        RECT place{};
        place.left = LVIR_BOUNDS;
        ::SendMessageW(m_control->ListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(row - 1), reinterpret_cast<LPARAM>(&place));
        tap(m_control->ListWindow(), POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
        pumpQueued();
    }
    void typeIntoEdit(std::u16string_view text)
    {
        tap(m_control->EditWindow());
        pumpQueued();
        duve::testing::typeText(text);
        // Typed characters come without key releases here; the caret key gives the release.
        duve::testing::pressKey(VK_END);
        pumpQueued();
    }
    std::u16string editText()
    {
        Bstr text;
        m_tuning->get_FieldValue(text.put());
        return textOf(text);
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> result;
        for (const Event& e : m_events)
            result.push_back(e.name);
        return result;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_XObjectTuning> m_tuning;
    CXObjectTuning* m_control = nullptr;
    ComPtr<DispatchSink<__XObjectTuning>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<Event> m_events;
    bool m_cancelDelete = false;
    MessageBeepHook m_previousBeep = nullptr;
};

TEST_F(TuningList, TypedDecimalsStopAtThePrecisionAndEnterAddsTheValue)
{
    m_tuning->put_DecimalPrecision(2);
    typeIntoEdit(u"12.345");
    EXPECT_EQ(editText(), u"12.34");
    m_events.clear();
    duve::testing::pressKey(VK_RETURN);
    pumpQueued();
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"12.34"}));
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), Event{"ItemAdded", {}, 12.34}), m_events.end());
    EXPECT_EQ(editText(), u"");
    ComPtr<_CListItem> item;
    VARIANT key{};
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(u"12.34");
    ASSERT_EQ(values()->get_Item(key, item.put()), S_OK) << "kept under its formatted text";
    VariantClear(&key);
}

TEST_F(TuningList, AddingAValueAgainOnlyBeeps)
{
    m_tuning->put_DecimalPrecision(2);
    fill({12.34});
    typeIntoEdit(u"12.34");
    m_events.clear();
    tap(m_control->AddButton());
    pumpQueued();
    EXPECT_EQ(g_tuningBeeps, 1);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(editText(), u"");
    EXPECT_TRUE(m_events.empty());
}

TEST_F(TuningList, AValueOutOfRangeIsReportedWithoutAMessage)
{
    typeIntoEdit(u"150");
    tap(m_control->AddButton());
    pumpQueued();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].name, "Error");
    EXPECT_EQ(m_events[0].number, static_cast<double>(static_cast<LONG>(0x80040202)));
    EXPECT_EQ(m_events[0].text, u"Value exceed limit !\r\nMin Value : 0\r\nMax Value : 100");
    EXPECT_TRUE(rows().empty());
}

TEST_F(TuningList, EqualLimitsAcceptAnyValue)
{
    m_tuning->put_MaxValue(0);
    typeIntoEdit(u"150");
    duve::testing::pressKey(VK_RETURN);
    pumpQueued();
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"150.000"}));
}

TEST_F(TuningList, EnterOnALoneSignReportsTheFailedConversion)
{
    typeIntoEdit(u"-");
    EXPECT_FALSE(::IsWindowEnabled(m_control->AddButton()));
    duve::testing::pressKey(VK_RETURN);
    pumpQueued();
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back().name, "Error");
    EXPECT_EQ(m_events.back().number, static_cast<double>(static_cast<LONG>(0x8004000D)));
    EXPECT_EQ(editText(), u"-") << "the text stays after a failure";
}

struct DeleteCase {
    const char* name;
    int tapped;
    std::vector<std::u16string> left;
    int selected;
};

class TuningListDelete : public TuningList, public ::testing::WithParamInterface<DeleteCase> { };

TEST_P(TuningListDelete, SelectsTheRowThatFollowedOrTheFirst)
{
    m_tuning->put_DecimalPrecision(0);
    fill({1, 2, 3});
    tapRow(GetParam().tapped);
    m_events.clear();
    tap(m_control->DeleteButton());
    pumpQueued();
    EXPECT_EQ(rows(), GetParam().left);
    EXPECT_EQ(selectedRow(), GetParam().selected);
    ASSERT_GE(m_events.size(), 2u);
    EXPECT_EQ(m_events.front().name, "BeforeDeleteItem");
    EXPECT_EQ(m_events.back(), (Event{"ItemDeleted", {}, static_cast<double>(GetParam().tapped)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TuningListDelete,
    ::testing::Values(DeleteCase{"Middle", 2, {u"1", u"3"}, 2}, DeleteCase{"Last", 3, {u"1", u"2"}, 1},
        DeleteCase{"First", 1, {u"2", u"3"}, 1}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(TuningList, DeletingTheOnlyRowLeavesNoSelection)
{
    fill({5});
    tapRow(1);
    m_events.clear();
    tap(m_control->DeleteButton());
    pumpQueued();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(selectedRow(), 0);
    const std::vector<Event> tail(m_events.end() - 3, m_events.end());
    EXPECT_EQ(tail, (std::vector<Event>{{"ListChange"}, {"SelectionChange", u""}, {"ItemDeleted", {}, 5}}));
}

TEST_F(TuningList, TheDeleteKeyDeletesTheSelectedRow)
{
    fill({1, 2});
    tapRow(1);
    duve::testing::pressKey(VK_DELETE);
    pumpQueued();
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(TuningList, ACancelledDeleteChangesNothing)
{
    fill({1, 2});
    tapRow(2);
    m_cancelDelete = true;
    m_events.clear();
    tap(m_control->DeleteButton());
    pumpQueued();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(::IsWindowEnabled(m_control->DeleteButton()));
    EXPECT_EQ(names(), (std::vector<std::string>{"BeforeDeleteItem"}));
}

TEST_F(TuningList, AnUndeletableItemIsReported)
{
    fill({1}, false);
    ::EnableWindow(m_control->DeleteButton(), TRUE);
    m_events.clear();
    tap(m_control->DeleteButton());
    pumpQueued();
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[1].text, u"This item cannot be deleted.");
    EXPECT_EQ(rows().size(), 1u);
}

// The host may empty the list while Delete is still enabled: the press then deletes nothing.
TEST_F(TuningList, DeleteWithNoSelectedRowDoesNothing)
{
    fill({1, 2});
    tapRow(1);
    ASSERT_TRUE(::IsWindowEnabled(m_control->DeleteButton()));
    values()->Clear();
    m_events.clear();
    tap(m_control->DeleteButton());
    pumpQueued();
    EXPECT_EQ(names(), (std::vector<std::string>{"BeforeDeleteItem"}));
}

TEST_F(TuningList, AtTheMinimumCountSelectingDisablesDelete)
{
    fill({1, 2});
    m_tuning->put_MinItemCount(2);
    m_events.clear();
    tapRow(2);
    EXPECT_FALSE(::IsWindowEnabled(m_control->DeleteButton()));
    EXPECT_EQ(names(), (std::vector<std::string>{"SelectionChange"}));
}

TEST_F(TuningList, SelectingATapsRaisesBeforeAndAfterAndMarksTheItem)
{
    m_tuning->put_DecimalPrecision(1);
    fill({1, 2});
    m_events.clear();
    tapRow(2);
    EXPECT_EQ(m_events, (std::vector<Event>{{"BeforeSelectionChange", u"2.0"}, {"SelectionChange", u"2.0"}}));
    SHORT index = 0;
    m_tuning->get_ListIndex(&index);
    EXPECT_EQ(index, 2);
    ComPtr<_CListItem> item;
    VARIANT second{};
    second.vt = VT_I4;
    second.lVal = 2;
    values()->get_Item(second, item.put());
    VARIANT_BOOL selected = VARIANT_FALSE;
    item->get_Selected(&selected);
    EXPECT_EQ(selected, VARIANT_TRUE);
}

TEST_F(TuningList, PrecisionChangesTheListedTexts)
{
    fill({12.4});
    const std::vector<std::pair<SHORT, std::u16string>> cases = {{0, u"12"}, {2, u"12.40"}, {-1, u"12.4"}};
    for (const auto& [precision, text] : cases) {
        m_tuning->put_DecimalPrecision(precision);
        EXPECT_EQ(rows(), (std::vector<std::u16string>{text})) << precision;
    }
}

TEST_F(TuningList, DisablingEmptiesTheBoxAndDisablesBothButtonsUntilTheUserActs)
{
    fill({1});
    m_tuning->put_FieldValue(Bstr(u"5").get());
    EXPECT_TRUE(::IsWindowEnabled(m_control->AddButton()));
    m_tuning->put_Enabled(VARIANT_FALSE);
    EXPECT_EQ(editText(), u"");
    EXPECT_FALSE(::IsWindowEnabled(m_control->AddButton()));
    EXPECT_FALSE(::IsWindowEnabled(m_control->DeleteButton()));
    m_tuning->put_Enabled(VARIANT_TRUE);
    EXPECT_FALSE(::IsWindowEnabled(m_control->AddButton()));
    EXPECT_FALSE(::IsWindowEnabled(m_control->DeleteButton()));
}

TEST_F(TuningList, TheDefaultMaximumIsNotWrittenAndReadsBack)
{
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(m_tuning.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"MaxValue"), 0u);
    HRESULT hr = E_FAIL;
    HWND copy = CControlHost::CreateControl("XTrimmer.XObjectTuning", &m_parent, CRect(10, 10, 257, 265), 2, bag.get(),
        nullptr, &hr);
    ASSERT_EQ(hr, S_OK);
    double maximum = 0;
    comQuery<_XObjectTuning>(CControlHost::GetControlUnknown(copy))->get_MaxValue(&maximum);
    EXPECT_EQ(maximum, 100);
}

} // namespace
