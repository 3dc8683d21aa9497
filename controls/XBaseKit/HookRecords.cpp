#include "controls/XBaseKit/HookRecords.h"

#include "controls/XBaseKit/XBaseKit.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/RecordType.h"
#include "platform/win/HookApi.h"

#include <cstddef>
#include <utility>

namespace hookrecords {
namespace {

// The records as the library's callers declare them: every value a 32-bit Long.
struct PointRecord {
    LONG x;
    LONG y;
};
struct CwpRecord {
    LONG lParam;
    LONG wParam;
    LONG message;
    LONG hwnd;
};
struct CwpRetRecord {
    LONG lResult;
    LONG lParam;
    LONG wParam;
    LONG message;
    LONG hwnd;
};
struct CbtCreateWndRecord {
    LONG lpcs;
    LONG hwndInsertAfter;
};
struct CreateStructRecord {
    LONG lpCreateParams;
    LONG hInstance;
    LONG hMenu;
    LONG hwndParent;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    LONG style;
    LONG lpszName;
    LONG lpszClass;
    LONG dwExStyle;
};
// A nested POINT is a record in a Variant: the platform's record fields are scalars or Variants.
struct MsgRecord {
    LONG hwnd;
    LONG message;
    LONG wParam;
    LONG lParam;
    LONG time;
    VARIANT pt;
};
struct MouseHookRecord {
    VARIANT pt;
    LONG hwnd;
    LONG wHitTestCode;
    LONG dwExtraInfo;
};
struct RectRecord {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

#define FIELD(type, name, vt) RecordField{u## #name, vt, offsetof(type, name)}

const RecordField kPointFields[] = {FIELD(PointRecord, x, VT_I4), FIELD(PointRecord, y, VT_I4)};
const RecordField kCwpFields[] = {FIELD(CwpRecord, lParam, VT_I4), FIELD(CwpRecord, wParam, VT_I4),
                                  FIELD(CwpRecord, message, VT_I4), FIELD(CwpRecord, hwnd, VT_I4)};
const RecordField kCwpRetFields[] = {FIELD(CwpRetRecord, lResult, VT_I4), FIELD(CwpRetRecord, lParam, VT_I4),
                                     FIELD(CwpRetRecord, wParam, VT_I4), FIELD(CwpRetRecord, message, VT_I4),
                                     FIELD(CwpRetRecord, hwnd, VT_I4)};
const RecordField kCbtCreateWndFields[] = {FIELD(CbtCreateWndRecord, lpcs, VT_I4),
                                           FIELD(CbtCreateWndRecord, hwndInsertAfter, VT_I4)};
const RecordField kCreateStructFields[] = {
    FIELD(CreateStructRecord, lpCreateParams, VT_I4), FIELD(CreateStructRecord, hInstance, VT_I4),
    FIELD(CreateStructRecord, hMenu, VT_I4),          FIELD(CreateStructRecord, hwndParent, VT_I4),
    FIELD(CreateStructRecord, cy, VT_I4),             FIELD(CreateStructRecord, cx, VT_I4),
    FIELD(CreateStructRecord, y, VT_I4),              FIELD(CreateStructRecord, x, VT_I4),
    FIELD(CreateStructRecord, style, VT_I4),          FIELD(CreateStructRecord, lpszName, VT_I4),
    FIELD(CreateStructRecord, lpszClass, VT_I4),      FIELD(CreateStructRecord, dwExStyle, VT_I4)};
const RecordField kMsgFields[] = {FIELD(MsgRecord, hwnd, VT_I4),   FIELD(MsgRecord, message, VT_I4),
                                  FIELD(MsgRecord, wParam, VT_I4), FIELD(MsgRecord, lParam, VT_I4),
                                  FIELD(MsgRecord, time, VT_I4),   FIELD(MsgRecord, pt, VT_VARIANT)};
const RecordField kMouseHookFields[] = {FIELD(MouseHookRecord, pt, VT_VARIANT), FIELD(MouseHookRecord, hwnd, VT_I4),
                                        FIELD(MouseHookRecord, wHitTestCode, VT_I4),
                                        FIELD(MouseHookRecord, dwExtraInfo, VT_I4)};
const RecordField kRectFields[] = {FIELD(RectRecord, left, VT_I4), FIELD(RectRecord, top, VT_I4),
                                   FIELD(RectRecord, right, VT_I4), FIELD(RectRecord, bottom, VT_I4)};

#undef FIELD

template <class Record, std::size_t N>
RecordTypeDesc describe(const char16_t* name, const GUID& guid, const RecordField (&fields)[N])
{
    return RecordTypeDesc{name, guid, LIBID_XBaseKit, 1, 0, 0, sizeof(Record), fields};
}

const RecordTypeDesc kPoint = describe<PointRecord>(u"POINTAPI", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D301}"), kPointFields);
const RecordTypeDesc kCwp = describe<CwpRecord>(u"CWPSTRUCT", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D302}"), kCwpFields);
const RecordTypeDesc kCwpRet =
    describe<CwpRetRecord>(u"CWPRETSTRUCT", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D303}"), kCwpRetFields);
const RecordTypeDesc kCbtCreateWnd =
    describe<CbtCreateWndRecord>(u"CBT_CREATEWND", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D304}"), kCbtCreateWndFields);
const RecordTypeDesc kCreateStruct =
    describe<CreateStructRecord>(u"CREATESTRUCT", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D305}"), kCreateStructFields);
const RecordTypeDesc kMsg = describe<MsgRecord>(u"MSG", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D306}"), kMsgFields);
const RecordTypeDesc kMouseHook =
    describe<MouseHookRecord>(u"MOUSEHOOKSTRUCT", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D307}"), kMouseHookFields);
const RecordTypeDesc kRect = describe<RectRecord>(u"RECT", makeGuid("{3C5E8F21-7A4B-4D19-B2E6-91F0C4A7D308}"), kRectFields);

const RecordTypeRegistration kPointType(kPoint), kCwpType(kCwp), kCwpRetType(kCwpRet),
    kCbtCreateWndType(kCbtCreateWnd), kCreateStructType(kCreateStruct), kMsgType(kMsg), kMouseHookType(kMouseHook),
    kRectType(kRect);

LONG narrow(const void* pointer) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(pointer)); }
LONG narrow(LONG_PTR value) { return static_cast<LONG>(value); }
LONG narrow(ULONG_PTR value) { return static_cast<LONG>(value); }

// A fresh record of the type, filled by fill; false when there is no memory for it.
template <class Record, class Fill>
bool make(const RecordTypeRegistration& type, VARIANT* out, Fill&& fill)
{
    Variant record = Variant::newRecord(type.recordInfo());
    if (!record.recordValue())
        return false;
    std::forward<Fill>(fill)(*static_cast<Record*>(record.recordValue()));
    *out = record.detach();
    return true;
}

bool makePoint(const POINT& point, VARIANT* out)
{
    return make<PointRecord>(kPointType, out, [&](PointRecord& r) {
        r.x = point.x;
        r.y = point.y;
    });
}

bool copy(Kind kind, const void* source, VARIANT* out)
{
    switch (kind) {
    case Kind::CwpStruct:
        return make<CwpRecord>(kCwpType, out, [s = static_cast<const CWPSTRUCT*>(source)](CwpRecord& r) {
            r = {narrow(s->lParam), narrow(s->wParam), static_cast<LONG>(s->message), narrow(s->hwnd)};
        });
    case Kind::CwpRetStruct:
        return make<CwpRetRecord>(kCwpRetType, out, [s = static_cast<const CWPRETSTRUCT*>(source)](CwpRetRecord& r) {
            r = {narrow(s->lResult), narrow(s->lParam), narrow(s->wParam), static_cast<LONG>(s->message),
                 narrow(s->hwnd)};
        });
    case Kind::CbtCreateWnd:
        return make<CbtCreateWndRecord>(kCbtCreateWndType, out,
                                        [s = static_cast<const CBT_CREATEWNDW*>(source)](CbtCreateWndRecord& r) {
                                            r = {narrow(s->lpcs), narrow(s->hwndInsertAfter)};
                                        });
    case Kind::CreateStruct:
        return make<CreateStructRecord>(kCreateStructType, out,
                                        [s = static_cast<const CREATESTRUCTW*>(source)](CreateStructRecord& r) {
                                            r = {narrow(s->lpCreateParams), narrow(s->hInstance), narrow(s->hMenu),
                                                 narrow(s->hwndParent), s->cy, s->cx, s->y, s->x, s->style,
                                                 narrow(s->lpszName), narrow(s->lpszClass),
                                                 static_cast<LONG>(s->dwExStyle)};
                                        });
    case Kind::Msg: {
        const auto* s = static_cast<const MSG*>(source);
        VARIANT point{};
        if (!makePoint(s->pt, &point))
            return false;
        const bool made = make<MsgRecord>(kMsgType, out, [&](MsgRecord& r) {
            r = {narrow(s->hwnd), static_cast<LONG>(s->message), narrow(s->wParam), narrow(s->lParam),
                 static_cast<LONG>(s->time), point};
        });
        if (!made)
            VariantClear(&point);
        return made;
    }
    case Kind::MouseHookStruct: {
        const auto* s = static_cast<const MOUSEHOOKSTRUCT*>(source);
        VARIANT point{};
        if (!makePoint(s->pt, &point))
            return false;
        const bool made = make<MouseHookRecord>(kMouseHookType, out, [&](MouseHookRecord& r) {
            r = {point, narrow(s->hwnd), static_cast<LONG>(s->wHitTestCode), narrow(s->dwExtraInfo)};
        });
        if (!made)
            VariantClear(&point);
        return made;
    }
    case Kind::Rect:
        return make<RectRecord>(kRectType, out, [s = static_cast<const RECT*>(source)](RectRecord& r) {
            r = {s->left, s->top, s->right, s->bottom};
        });
    case Kind::DebugStruct:
    case Kind::EventMsg:
        return false;
    }
    return false;
}

struct Delivered {
    Kind kind;
    const void* address;
};

// What each hook call hands over behind its lParam. The platform has no journal or debug hooks,
// so no call delivers their records; a message's own lParam is the sender's and is not followed.
std::optional<Delivered> deliveredAt(const HookCall& call)
{
    const auto* record = reinterpret_cast<const void*>(call.lParam);
    switch (call.hookType) {
    case WH_CALLWNDPROC:
        return Delivered{Kind::CwpStruct, record};
    case WH_CALLWNDPROCRET:
        return Delivered{Kind::CwpRetStruct, record};
    case WH_GETMESSAGE:
    case WH_MSGFILTER:
        return Delivered{Kind::Msg, record};
    case WH_MOUSE:
        return Delivered{Kind::MouseHookStruct, record};
    case WH_CBT:
        if (call.code == HCBT_CREATEWND)
            return Delivered{Kind::CbtCreateWnd, record};
        if (call.code == HCBT_MOVESIZE)
            return Delivered{Kind::Rect, record};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

const void* DeliveredRecord(const HookCall& call, Kind kind, LONG address)
{
    const auto delivered = deliveredAt(call);
    if (!delivered || !delivered->address)
        return nullptr;
    const void* found = nullptr;
    if (delivered->kind == kind)
        found = delivered->address;
    // The creation parameters the system made for the window it is about to create.
    else if (delivered->kind == Kind::CbtCreateWnd && kind == Kind::CreateStruct)
        found = static_cast<const CBT_CREATEWNDW*>(delivered->address)->lpcs;
    return found && narrow(found) == address ? found : nullptr;
}

HRESULT CopyRecord(Kind kind, const void* source, VARIANT* out)
{
    if (!out)
        return E_POINTER;
    if (!source)
        return E_INVALIDARG;
    VariantInit(out);
    if (kind == Kind::DebugStruct || kind == Kind::EventMsg)
        return E_INVALIDARG;
    return copy(kind, source, out) ? S_OK : E_OUTOFMEMORY;
}

} // namespace hookrecords
