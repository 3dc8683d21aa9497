#include "app/Duve/core/CTreeViewPropertyBag.h"

#include "platform/server/ObjectCalls.h"
#include "platform/com/Bstr.h"

#include <cmath>
#include <cstdio>

using object_calls::Query;

HRESULT CTreeViewPropertyBag::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IPropertyBag::iid) {
        *object = static_cast<IPropertyBag*>(this);
        return S_OK;
    }
    if (iid == IPropertyBag2::iid || iid == IID_IUnknown) {
        *object = static_cast<IPropertyBag2*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::string CTreeViewPropertyBag::TextOf(const std::string& name, const VARIANT& value)
{
    char text[1024];
    const char* n = name.c_str();
    switch (value.vt) {
    case VT_I2:
    case VT_UI2:
        std::snprintf(text, sizeof text, "%s: %d", n, static_cast<int>(value.iVal));
        return text;
    case VT_I4:
    case VT_UI4:
        std::snprintf(text, sizeof text, "%s: %d", n, static_cast<int>(value.lVal));
        return text;
    case VT_R4:
    case VT_R8: {
        const double v = value.vt == VT_R4 ? static_cast<double>(value.fltVal) : value.dblVal;
        if (std::isnan(v))
            std::snprintf(text, sizeof text, "%s: NaN", n);
        else if (std::isinf(v))
            std::snprintf(text, sizeof text, v > 0 ? "%s: INF" : "%s: -INF", n);
        else
            std::snprintf(text, sizeof text, "%s: %.14g", n, v);
        return text;
    }
    case VT_DATE: {
        Bstr date;
        VarBstrFromDate(value.date, 0, 0, date.put());
        return name + ": " + date.utf8();
    }
    case VT_BSTR:
        return name + ": " + toUtf8(value.bstrVal);
    case VT_ARRAY | VT_UI1: {
        LONG lower = 0;
        LONG upper = -1;
        int count = 0;
        if (value.parray && SafeArrayGetDim(value.parray) > 0 && SUCCEEDED(SafeArrayGetLBound(value.parray, 1, &lower))
            && SUCCEEDED(SafeArrayGetUBound(value.parray, 1, &upper)))
            count = static_cast<int>(upper - lower + 1);
        std::snprintf(text, sizeof text, "%s: Array -> char:%d, short:%d, long:%d, float:%d, double:%d", n, count,
            count / 2, count / 4, count / 4, count / 8);
        return text;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return std::string();
    default:
        std::snprintf(text, sizeof text, "%s: Unknown display for type %d", n, static_cast<int>(value.vt));
        return text;
    }
}

HRESULT CTreeViewPropertyBag::Write(LPCOLESTR name, VARIANT* value)
{
    const std::string text = name ? utf16ToUtf8(name) : std::string();
    if (value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) {
        writeObject(text, value->punkVal);
        return S_OK;
    }
    m_pTree->InsertItem(TextOf(text, *value).c_str(), 0, 0, m_item, TVI_LAST);
    return S_OK;
}

HRESULT CTreeViewPropertyBag::Write(ULONG count, PROPBAG2* properties, VARIANT* values)
{
    for (ULONG i = 0; i < count; ++i)
        Write(properties[i].pstrName, &values[i]);
    return S_OK;
}

void CTreeViewPropertyBag::writeObject(const std::string& name, IUnknown* object)
{
    auto persist = Query<IPersistPropertyBag>(object);
    if (!persist)
        return;
    bool dirty = false;
    if (auto stream = Query<IPersistStream>(object))
        dirty = stream->IsDirty() == S_OK;
    else if (auto init = Query<IPersistStreamInit>(object))
        dirty = init->IsDirty() == S_OK;
    const HTREEITEM child = m_pTree->InsertItem(name.c_str(), 0, 0, m_item, TVI_LAST);
    if (dirty) {
        TVITEMW item{};
        item.mask = TVIF_STATE;
        item.hItem = child;
        item.state = kBold;
        item.stateMask = kBold;
        m_pTree->SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    CTreeViewPropertyBag nested(child, m_pTree);
    throwIfFailed(persist->Save(static_cast<IPropertyBag*>(&nested), FALSE, TRUE), persist.get());
}
