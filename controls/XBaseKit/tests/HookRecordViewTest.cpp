// The hook's typed views: the record the running hook call delivered, field by field, read late
// bound as a Basic caller reads it; any other address is refused without being read.

#include "TestWindows.h"

#include "controls/XBaseKit/CHook.h"
#include "controls/XBaseKit/XBaseKitDispids.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/RecordInfo.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr HRESULT kInvalidCall = hresultOf(0x800A0005);

// A record's fields by name, as numbers (a nested POINT as "pt.x" and "pt.y").
using Fields = std::map<std::string, LONG>;

Fields fieldsOf(const VARIANT& record, const std::string& prefix = {})
{
    Fields out;
    IRecordInfo* info = RecordInfoOf(record.pvRecord);
    if (record.vt != VT_RECORD || !info)
        return out;
    ULONG count = 0;
    info->GetFieldNames(&count, nullptr);
    std::vector<BSTR> names(count);
    info->GetFieldNames(&count, names.data());
    for (BSTR name : names) {
        Variant value;
        info->GetField(record.pvRecord, name, value.put());
        const std::string key = prefix + toUtf8(name);
        if (value.vt() == VT_RECORD)
            out.merge(fieldsOf(*value.get(), key + "."));
        else if (value.vt() == VT_I4)
            out[key] = value.get()->lVal;
        SysFreeString(name);
    }
    return out;
}

LONG narrowed(const void* pointer) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(pointer)); }
LONG handleOf(HWND window) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)); }

// An owner that hands each Before call to the test while the call runs.
class ViewingOwner : public ObjectRoot, public DispatchImpl<iHook> {
public:
    using Interfaces = InterfaceList<iHook, Entry<IDispatch, iHook>>;

    HRESULT After(LONG*, LONG, LONG, LONG) override { return S_OK; }
    HRESULT Before(VARIANT_BOOL*, LONG*, LONG* nCode, LONG* wParam, LONG* lParam) override
    {
        if (onBefore)
            onBefore(*nCode, *wParam, *lParam);
        return S_OK;
    }

    std::function<void(LONG code, LONG wParam, LONG lParam)> onBefore;
};

struct View {
    HRESULT result;
    Variant record;
    std::u16string description;
};

// A view read as a Basic caller reads a property: by dispatch identifier through IDispatch.
View lateBound(_cHook* hook, DISPID view, LONG address)
{
    VARIANT argument{};
    argument.vt = VT_I4;
    argument.lVal = address;
    DISPPARAMS params{&argument, nullptr, 1, 0};
    View out{};
    EXCEPINFO error{};
    out.result = hook->Invoke(view, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, out.record.put(), &error, nullptr);
    if (out.result == DISP_E_EXCEPTION) {
        out.result = error.scode;
        out.description = error.bstrDescription ? std::u16string(error.bstrDescription) : u"";
    }
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
    return out;
}

namespace hookView = ::dispid::_cHook;

struct HookedOwner {
    explicit HookedOwner(LONG type)
    {
        hook->Hook(&type, owner.get());
    }
    ~HookedOwner() { hook->UnHook(); }
    ComPtr<ComObject<ViewingOwner>> owner = ComObject<ViewingOwner>::make();
    ComPtr<ComObject<CHook>> hook = ComObject<CHook>::make();
};

TEST(HookRecordView, ATappedWindowsMouseRecordGivesItsPointAndWindow)
{
    xbasekit_testing::RecordingWindow window;
    ::ShowWindow(window.hwnd(), SW_SHOW);
    xbasekit_testing::pump();
    HookedOwner hooked(WH_MOUSE);
    Fields seen;
    View shifted{}, wrongKind{};
    hooked.owner->onBefore = [&](LONG code, LONG message, LONG lParam) {
        if (code != HC_ACTION || message != WM_LBUTTONDOWN)
            return;
        seen = fieldsOf(*lateBound(hooked.hook.get(), hookView::xMOUSEHOOKSTRUCT, lParam).record.get());
        shifted = lateBound(hooked.hook.get(), hookView::xMOUSEHOOKSTRUCT, lParam + 4);
        wrongKind = lateBound(hooked.hook.get(), hookView::xRECT, lParam);
    };
    const POINT client{10, 12};
    duve::testing::tap(window.hwnd(), client);
    duve::testing::pumpQueued();

    POINT screen = client;
    ::ClientToScreen(window.hwnd(), &screen);
    EXPECT_EQ(seen["hwnd"], handleOf(window.hwnd()));
    EXPECT_EQ(seen["pt.x"], screen.x);
    EXPECT_EQ(seen["pt.y"], screen.y);
    EXPECT_EQ(shifted.result, kInvalidCall) << "an address inside the record is not the record";
    EXPECT_EQ(shifted.record.vt(), VT_EMPTY);
    EXPECT_NE(shifted.description.find(u"xMOUSEHOOKSTRUCT"), std::u16string::npos);
    EXPECT_EQ(wrongKind.result, kInvalidCall) << "a mouse hook delivers no rectangle";
}

TEST(HookRecordView, AKeyTakenFromTheQueueGivesItsMessageRecord)
{
    xbasekit_testing::RecordingWindow window;
    ::ShowWindow(window.hwnd(), SW_SHOW);
    ::SetForegroundWindow(window.hwnd());
    ::SetFocus(window.hwnd());
    xbasekit_testing::pump();
    HookedOwner hooked(WH_GETMESSAGE);
    Fields seen;
    hooked.owner->onBefore = [&](LONG, LONG, LONG lParam) {
        Fields message = fieldsOf(*lateBound(hooked.hook.get(), hookView::xMSG, lParam).record.get());
        if (message["message"] == WM_KEYDOWN)
            seen = message;
    };
    duve::testing::pressKey(VK_F2);
    duve::testing::pumpQueued();
    EXPECT_EQ(seen["hwnd"], handleOf(window.hwnd()));
    EXPECT_EQ(seen["wParam"], VK_F2);
    EXPECT_EQ(seen.count("pt.x"), 1u) << "the point is a record of its own";
}

TEST(HookRecordView, AWindowBeingCreatedGivesItsCreationRecordAndTheParametersItNames)
{
    HookedOwner hooked(WH_CBT);
    Fields creation, parameters;
    View foreign{};
    RECT unrelated{1, 2, 3, 4};
    hooked.owner->onBefore = [&](LONG code, LONG, LONG lParam) {
        if (code != HCBT_CREATEWND)
            return;
        creation = fieldsOf(*lateBound(hooked.hook.get(), hookView::xCBT_CREATEWND, lParam).record.get());
        parameters = fieldsOf(*lateBound(hooked.hook.get(), hookView::xCREATESTRUCT, creation["lpcs"]).record.get());
        foreign = lateBound(hooked.hook.get(), hookView::xCREATESTRUCT, narrowed(&unrelated));
    };
    HWND made = ::CreateWindowExW(0, u"Static", u"made", WS_POPUP, 30, 40, 150, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(creation["lpcs"], 0);
    EXPECT_EQ((Fields{{"x", 30}, {"y", 40}, {"cx", 150}, {"cy", 60}}),
              (Fields{{"x", parameters["x"]}, {"y", parameters["y"]}, {"cx", parameters["cx"]}, {"cy", parameters["cy"]}}));
    EXPECT_EQ(parameters["style"], static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(foreign.result, kInvalidCall) << "a caller's own memory is never read";
    ::DestroyWindow(made);
}

TEST(HookRecordView, AMoveSizeRectangleGivesItsEdgesInOrder)
{
    HookedOwner hooked(WH_CBT);
    Variant record;
    hooked.owner->onBefore = [&](LONG code, LONG, LONG lParam) {
        if (code == HCBT_MOVESIZE)
            record = lateBound(hooked.hook.get(), hookView::xRECT, lParam).record;
    };
    // The system hands a window's new rectangle to the hook before it moves or sizes the window.
    RECT next{11, 22, 333, 444};
    win::callHooks(WH_CBT, HCBT_MOVESIZE, 0, reinterpret_cast<LPARAM>(&next));
    ASSERT_EQ(record.vt(), VT_RECORD);
    ULONG count = 4;
    BSTR names[4]{};
    RecordInfoOf(record.get()->pvRecord)->GetFieldNames(&count, names);
    std::u16string order;
    for (BSTR name : names) {
        order += std::u16string(name) + u" ";
        SysFreeString(name);
    }
    EXPECT_EQ(order, u"left top right bottom ");
    EXPECT_EQ(fieldsOf(*record.get()), (Fields{{"left", 11}, {"top", 22}, {"right", 333}, {"bottom", 444}}));
}

TEST(HookRecordView, ViewsOutsideAHookCallOrOfRecordsNoHookDeliversAreRefused)
{
    xbasekit_testing::RecordingWindow window;
    HookedOwner hooked(WH_CALLWNDPROC);
    CWPSTRUCT lookalike;
    lookalike.message = WM_USER;
    struct Case {
        const char* why;
        DISPID view;
        bool duringCall;
    };
    const Case cases[] = {
        {"no hook call runs", hookView::xCWPSTRUCT, false},
        {"a look-alike record of the caller's own", hookView::xCWPSTRUCT, true},
        {"the debug record: no hook of the platform delivers it", 0x68030004, true},
        {"the journal record: no hook of the platform delivers it", 0x68030003, true},
    };
    for (const auto& c : cases) {
        View refused{};
        if (c.duringCall) {
            hooked.owner->onBefore = [&](LONG, LONG, LONG) {
                refused = lateBound(hooked.hook.get(), c.view, narrowed(&lookalike));
            };
            ::SendMessageW(window.hwnd(), WM_USER, 0, 0);
        } else {
            refused = lateBound(hooked.hook.get(), c.view, narrowed(&lookalike));
        }
        EXPECT_EQ(refused.result, kInvalidCall) << c.why;
        EXPECT_EQ(refused.record.vt(), VT_EMPTY) << c.why;
        EXPECT_FALSE(refused.description.empty()) << c.why;
    }

    // The call's own record, and only while the call runs.
    Fields own;
    LONG delivered = 0;
    hooked.owner->onBefore = [&](LONG, LONG, LONG lParam) {
        delivered = lParam;
        own = fieldsOf(*lateBound(hooked.hook.get(), hookView::xCWPSTRUCT, lParam).record.get());
    };
    ::SendMessageW(window.hwnd(), WM_USER + 5, 42, 77);
    EXPECT_EQ(own, (Fields{{"lParam", 77}, {"wParam", 42}, {"message", WM_USER + 5}, {"hwnd", handleOf(window.hwnd())}}));
    EXPECT_EQ(lateBound(hooked.hook.get(), hookView::xCWPSTRUCT, delivered).result, kInvalidCall)
        << "the record is gone once its call has returned";
}

} // namespace
