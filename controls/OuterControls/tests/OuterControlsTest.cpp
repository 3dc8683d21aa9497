#include "controls/OuterControls/CSSCommand.h"
#include "controls/OuterControls/CSSTab.h"
#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterControlsDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using duve::testing::MemoryBag;

// A late-bound put, as the hosts call these controls: by dispatch id, with an optional index.
HRESULT putById(IDispatch* control, DISPID dispid, VARIANT value, const VARIANT* index = nullptr)
{
    VARIANT args[2] = {value, index ? *index : VARIANT{}};
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args, &named, index ? 2u : 1u, 1};
    return control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

LONG getLongById(IDispatch* control, DISPID dispid)
{
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    if (FAILED(control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)))
        return -999;
    VARIANT converted;
    VariantInit(&converted);
    VariantChangeType(&converted, &result, 0, VT_I4);
    VariantClear(&result);
    return converted.lVal;
}

VARIANT shortValue(SHORT value)
{
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

template <class Events>
struct Recorder {
    ComPtr<DispatchSink<Events>> sink = DispatchSink<Events>::create();
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    std::vector<std::string> seen;

    void advise(IUnknown* control, REFIID iid, std::initializer_list<std::pair<DISPID, const char*>> events)
    {
        for (auto [dispid, name] : events) {
            sink->on(dispid, [this, name](const EventArgs& args) {
                std::string entry = name;
                if (args.count() == 1)
                    entry += "(" + std::to_string(args.toLong(0)) + ")";
                seen.push_back(entry);
            });
        }
        comQuery<IConnectionPointContainer>(control)->FindConnectionPoint(iid, &point);
        point->Advise(static_cast<Events*>(sink.get()), &cookie);
    }
    ~Recorder()
    {
        if (point)
            point->Unadvise(cookie);
    }
};

class OuterControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    HWND place(LPCTSTR progId, const CRect& rect, IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl(progId, &m_parent, rect, m_nextId++, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK) << progId;
        return window;
    }

    CWnd m_parent;
    UINT m_nextId = 10;
};

// ---------------------------------------------------------------- command button

TEST_F(OuterControls, ACommandButtonClicksWhenReleasedOverIt)
{
    HWND window = place("Threed.SSCommand", CRect(10, 10, 90, 40));
    IUnknown* button = CControlHost::GetControlUnknown(window);
    Recorder<__SSCommand> events;
    events.advise(button, IID___SSCommand, {{DISPID_CLICK, "Click"}, {dispid::__SSCommand::MouseUp, "MouseUp"}});

    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"MouseUp", "Click", "MouseUp"})) << "released outside: no click";

    events.seen.clear();
    auto dispatch = comQuery<IDispatch>(button);
    VARIANT off;
    off.vt = VT_BOOL;
    off.boolVal = VARIANT_FALSE;
    EXPECT_EQ(putById(dispatch, DISPID_ENABLED, off), S_OK);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"MouseUp"})) << "a disabled button does not click";
}

TEST_F(OuterControls, AQuickTapOnACommandButtonClicksOnceAndLeavesNoCapture)
{
    HWND window = place("Threed.SSCommand", CRect(10, 10, 90, 40));
    Recorder<__SSCommand> events;
    events.advise(CControlHost::GetControlUnknown(window), IID___SSCommand, {{DISPID_CLICK, "Click"}});
    duve::testing::tap(window);
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Click"}));
}

TEST_F(OuterControls, AnAutoRepeatButtonClicksAtOnceAndOnItsTimerWhileHeld)
{
    HWND window = place("Threed.SSCommand", CRect(10, 10, 90, 40));
    IUnknown* button = CControlHost::GetControlUnknown(window);
    auto command = comQuery<_SSCommand>(button);
    command->put_AutoRepeat(VARIANT_TRUE);
    Recorder<__SSCommand> events;
    events.advise(button, IID___SSCommand, {{DISPID_CLICK, "Click"}});

    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    EXPECT_EQ(events.seen.size(), 3u);
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 5));
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    EXPECT_EQ(events.seen.size(), 3u) << "held away from the button: no repeat";
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    EXPECT_EQ(events.seen.size(), 4u) << "the release adds no click and stops the repeat";

    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    command->put_Enabled(VARIANT_FALSE);
    ::SendMessageW(window, WM_TIMER, CSSCommand::kRepeatTimer, 0);
    EXPECT_EQ(events.seen.size(), 5u) << "disabling a held button stops its repeat";
}

TEST_F(OuterControls, ACommandButtonKeepsItsPropertiesInABag)
{
    HWND window = place("Threed.SSCommand", CRect(10, 10, 90, 40));
    auto command = comQuery<_SSCommand>(CControlHost::GetControlUnknown(window));
    Bstr caption = Bstr::fromUtf8("Help");
    command->put_Caption(caption.get());
    command->put_AutoRepeat(VARIANT_TRUE);
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(command.get())->Save(bag.get(), TRUE, TRUE), S_OK);

    HWND copy = place("Threed.SSCommand", CRect(100, 10, 180, 40), bag.get());
    auto loaded = comQuery<_SSCommand>(CControlHost::GetControlUnknown(copy));
    Bstr text;
    loaded->get_Caption(text.put());
    EXPECT_EQ(text.utf8(), "Help");
    VARIANT_BOOL repeat = VARIANT_FALSE;
    loaded->get_AutoRepeat(&repeat);
    EXPECT_EQ(repeat, VARIANT_TRUE);
    EXPECT_EQ(getLongById(comQuery<IDispatch>(loaded.get()), 55), -1) << "AutoRepeat by its dispatch id";
}

// ---------------------------------------------------------------- ribbon buttons

TEST_F(OuterControls, PressingARibbonButtonReleasesTheOthersOfItsGroup)
{
    std::vector<HWND> windows;
    std::vector<ComPtr<_SSRibbon>> ribbons;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(place("Threed.SSRibbon", CRect(10 + 40 * i, 10, 45 + 40 * i, 40)));
        ribbons.push_back(comQuery<_SSRibbon>(CControlHost::GetControlUnknown(windows.back())));
        ribbons.back()->put_GroupNumber(i < 2 ? 1 : 0);
    }
    Recorder<__SSRibbon> first, second;
    first.advise(ribbons[0].get(), IID___SSRibbon, {{DISPID_CLICK, "Click"}});
    second.advise(ribbons[1].get(), IID___SSRibbon, {{DISPID_CLICK, "Click"}});
    auto values = [&] {
        std::vector<bool> pressed;
        for (auto& ribbon : ribbons) {
            VARIANT_BOOL value = VARIANT_FALSE;
            ribbon->get_Value(&value);
            pressed.push_back(value != VARIANT_FALSE);
        }
        return pressed;
    };

    ribbons[0]->put_Value(VARIANT_TRUE);
    ::SendMessageW(windows[2], WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(values(), (std::vector<bool>{true, false, true})) << "the third is in no group";
    ::SendMessageW(windows[1], WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(values(), (std::vector<bool>{false, true, true}));
    ::SendMessageW(windows[1], WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(values(), (std::vector<bool>{false, true, true})) << "a pressed group button stays pressed";
    ::SendMessageW(windows[2], WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(values(), (std::vector<bool>{false, true, false})) << "outside a group a click releases";
    EXPECT_EQ(first.seen, (std::vector<std::string>{"Click(-1)", "Click(0)"}));
    EXPECT_EQ(second.seen, (std::vector<std::string>{"Click(-1)"}));
}

// ---------------------------------------------------------------- tab strip

TEST_F(OuterControls, TheTabStripTakesItsTabsByDispatchIdAndReportsTheTabLeft)
{
    HWND window = place("TabDlg.SSTab", CRect(0, 0, 300, 200));
    IUnknown* strip = CControlHost::GetControlUnknown(window);
    auto dispatch = comQuery<IDispatch>(strip);
    Recorder<__SSTab> events;
    events.advise(strip, IID___SSTab, {{DISPID_CLICK, "Click"}});

    EXPECT_EQ(putById(dispatch, 2, shortValue(5)), S_OK);
    EXPECT_EQ(putById(dispatch, 1, shortValue(2)), S_OK);
    EXPECT_EQ(getLongById(dispatch, 2), 5);
    EXPECT_EQ(getLongById(dispatch, 1), 2);
    VARIANT index = shortValue(4);
    VARIANT caption;
    caption.vt = VT_BSTR;
    caption.bstrVal = SysAllocString(u"Tools");
    EXPECT_EQ(putById(dispatch, 17, caption, &index), S_OK);
    VariantClear(&caption);
    Bstr text;
    comQuery<_SSTab>(strip)->get_TabCaption(4, text.put());
    EXPECT_EQ(text.utf8(), "Tools");
    LONG rowTwips = getLongById(dispatch, 10);
    EXPECT_GT(rowTwips, 0);

    auto* control = static_cast<CSSTab*>(comQuery<_SSTab>(strip).get());
    RECT fifth = control->TabRect(4);
    EXPECT_EQ(fifth.top, 2 * (fifth.bottom - fifth.top)) << "third row";
    EXPECT_EQ(fifth.right, 150) << "the first of two columns on 300 pixels";
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fifth.left + 5, fifth.top + 5));
    EXPECT_EQ(getLongById(dispatch, 4), 4);
    EXPECT_EQ(putById(dispatch, 4, shortValue(1)), S_OK);
    EXPECT_EQ(putById(dispatch, 4, shortValue(9)), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(putById(dispatch, 2, shortValue(1)), S_OK);
    EXPECT_EQ(getLongById(dispatch, 4), 0) << "the current tab stays among the tabs left";
    EXPECT_EQ(events.seen, (std::vector<std::string>{"Click(0)", "Click(4)", "Click(1)"}));
}

} // namespace
