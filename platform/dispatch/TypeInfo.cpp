#include "platform/dispatch/TypeInfo.h"

#include "platform/dispatch/Invocation.h"

namespace {

char16_t foldCase(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameName(LPCOLESTR a, const char16_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (foldCase(*a) != foldCase(*b))
            return false;
    return *a == *b;
}

} // namespace

const FuncDesc* TypeInfo::findFunc(MEMBERID memberId, WORD flags) const
{
    for (const FuncDesc& func : m_desc.funcs)
        if (func.memberId == memberId && (func.kind & flags))
            return &func;
    return nullptr;
}

const FuncDesc* TypeInfo::findFuncByName(LPCOLESTR name) const
{
    for (const FuncDesc& func : m_desc.funcs)
        if (sameName(name, func.name))
            return &func;
    return nullptr;
}

HRESULT TypeInfo::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid != IID_IUnknown && riid != IID_ITypeInfo) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<ITypeInfo*>(this);
    return S_OK;
}

HRESULT TypeInfo::GetGuid(GUID* guid)
{
    if (!guid)
        return E_POINTER;
    *guid = m_desc.iid;
    return S_OK;
}

HRESULT TypeInfo::GetTypeKind(TYPEKIND* kind)
{
    if (!kind)
        return E_POINTER;
    *kind = m_desc.kind;
    return S_OK;
}

HRESULT TypeInfo::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = SysAllocString(m_desc.name);
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT TypeInfo::GetFuncCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<UINT>(m_desc.funcs.size());
    return S_OK;
}

HRESULT TypeInfo::GetFuncDesc(UINT index, BSTR* name, MEMBERID* memberId, INVOKEKIND* kind)
{
    if (index >= m_desc.funcs.size())
        return TYPE_E_ELEMENTNOTFOUND;
    const FuncDesc& func = m_desc.funcs[index];
    if (memberId)
        *memberId = func.memberId;
    if (kind)
        *kind = func.kind;
    if (!name)
        return S_OK;
    *name = SysAllocString(func.name);
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* memberIds)
{
    if (!names || !memberIds)
        return E_POINTER;
    if (count == 0)
        return S_OK;
    for (UINT i = 0; i < count; ++i)
        memberIds[i] = DISPID_UNKNOWN;
    const FuncDesc* member = names[0] ? findFuncByName(names[0]) : nullptr;
    if (!member)
        return DISP_E_UNKNOWNNAME;
    memberIds[0] = member->memberId;
    for (UINT i = 1; i < count; ++i) {
        for (const FuncDesc& func : m_desc.funcs) {
            if (func.memberId != member->memberId)
                continue;
            for (size_t n = 0; n < func.params.size(); ++n)
                if (names[i] && !func.params[n].isRetval() && sameName(names[i], func.params[n].name))
                    memberIds[i] = static_cast<MEMBERID>(n);
        }
    }
    for (UINT i = 0; i < count; ++i)
        if (memberIds[i] == DISPID_UNKNOWN)
            return DISP_E_UNKNOWNNAME;
    return S_OK;
}

HRESULT TypeInfo::Invoke(void* instance, MEMBERID memberId, WORD flags, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO* excepInfo, UINT* argError)
{
    if (!instance)
        return E_INVALIDARG;
    const FuncDesc* func = findFunc(memberId, flags);
    if (!func || !func->invoke)
        return DISP_E_MEMBERNOTFOUND;
    return Invocation(*func, params).run(instance, result, excepInfo, argError);
}
