#include "controls/XFrameClamp/modSubClassing.h"

#include "controls/XFrameClamp/SizeRecordCollection.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"
#include "platform/win/WinApi.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace subclassing {

namespace {

// A 32-bit PrevHwnd cannot hold a procedure address here, so it holds the position (from 1) of
// the form's earlier procedure in this thread's list.
std::vector<WNDPROC>& previousProcedures()
{
    thread_local std::vector<WNDPROC> procedures;
    return procedures;
}

WNDPROC previousProcedure(LONG token)
{
    const auto& procedures = previousProcedures();
    return token >= 1 && static_cast<size_t>(token) <= procedures.size() ? procedures[static_cast<size_t>(token - 1)]
                                                                          : nullptr;
}

// Forms already subclassed, with their token: a second limiter on a form shares the first one's
// subclass instead of calling itself through it endlessly.
std::unordered_map<HWND, LONG>& subclassedForms()
{
    thread_local std::unordered_map<HWND, LONG> forms;
    return forms;
}

bool& sizingBusy()
{
    thread_local bool busy = false;
    return busy;
}

ComPtr<_CSpec> recordOf(HWND hwnd)
{
    VARIANT key;
    if (FAILED(Specs()->GetKey(static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd)), &key)) || key.vt == VT_EMPTY)
        return nullptr;
    ComPtr<_CSpec> record;
    Specs()->get_Item(key, record.put());
    VariantClear(&key);
    return record;
}

LRESULT answerSizing(_CSpec* record, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (sizingBusy())
        return 0;
    sizingBusy() = true;
    auto* target = reinterpret_cast<MINMAXINFO*>(lParam);
    MINMAXINFO info = *target;
    VARIANT_BOOL limitMin = VARIANT_FALSE;
    VARIANT_BOOL limitMax = VARIANT_FALSE;
    record->get_LimitMin(&limitMin);
    record->get_LimitMax(&limitMax);
    if (limitMin != VARIANT_FALSE) {
        LONG width = 0;
        LONG height = 0;
        record->get_MinWidth(&width);
        record->get_MinHeight(&height);
        info.ptMinTrackSize = POINT{width, height};
    }
    if (limitMax != VARIANT_FALSE) {
        LONG width = 0;
        LONG height = 0;
        record->get_MaxWidth(&width);
        record->get_MaxHeight(&height);
        info.ptMaxTrackSize = POINT{width, height};
    }
    *target = info;
    const LRESULT result = ::DefWindowProcW(hwnd, WM_GETMINMAXINFO, wParam, lParam);
    sizingBusy() = false;
    return result;
}

} // namespace

_colSpecs* Specs()
{
    thread_local ComPtr<_colSpecs> specs = [] {
        auto made = ComObject<colSpecs>::make();
        return ComPtr<_colSpecs>(static_cast<_colSpecs*>(made.get()));
    }();
    return specs.get();
}

std::u16string KeyOf(HWND window)
{
    return u"k" + utf8ToUtf16(std::to_string(reinterpret_cast<LONG_PTR>(window)));
}

ComPtr<_CSpec> Record(const std::u16string& key)
{
    ComPtr<_CSpec> record;
    Specs()->get_Item(*Variant(Bstr(key)).get(), record.put());
    return record;
}

void SubclassForm(_CSpec* record)
{
    LONG previous = 0;
    LONG window = 0;
    if (!record || FAILED(record->get_PrevHwnd(&previous)) || previous != 0 || FAILED(record->get_hWnd(&window)))
        return;
    const auto hwnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
    if (auto found = subclassedForms().find(hwnd); found != subclassedForms().end()) {
        record->put_PrevHwnd(found->second);
        return;
    }
    const LONG_PTR procedure =
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LimiterWindowProc));
    if (!procedure)
        return;
    previousProcedures().push_back(reinterpret_cast<WNDPROC>(procedure));
    const auto token = static_cast<LONG>(previousProcedures().size());
    subclassedForms()[hwnd] = token;
    record->put_PrevHwnd(token);
}

LRESULT LimiterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto record = recordOf(hwnd);
    if (!record) {
        sizingBusy() = false;
        return 0;
    }
    if (message == WM_GETMINMAXINFO)
        return lParam ? answerSizing(record.get(), hwnd, wParam, lParam) : 0;
    LONG previous = 0;
    record->get_PrevHwnd(&previous);
    return ::CallWindowProcW(previousProcedure(previous), hwnd, message, wParam, lParam);
}

} // namespace subclassing
