#include "platform/dispatch/TypeInfo.h"

#include "platform/com/Bstr.h"
#include "platform/dispatch/Invocation.h"
#include "platform/dispatch/TypeLib.h"

#include <new>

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

constexpr WORD kAnyInvokeKind = DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;

// Missing and empty texts both answer a null BSTR, as a library without the text would.
bool copyText(const char16_t* text, Bstr& answer)
{
    if (!text || !*text)
        return true;
    answer = Bstr(text);
    return !answer.isNull();
}

void handOut(Bstr& text, BSTR* answer)
{
    if (answer)
        *answer = text.detach();
}

} // namespace

TypeInfo::TypeInfo(const CoclassDesc& coclass, const TypeLib& library)
    : m_desc{coclass.name, coclass.clsid, TKIND_COCLASS, {}}, m_implTypes(coclass.interfaces), m_library(&library)
{
}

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

HRESULT TypeInfo::GetTypeAttr(TYPEATTR** attr)
{
    if (!attr)
        return E_POINTER;
    *attr = new (std::nothrow) TYPEATTR{m_desc.iid, m_desc.kind, static_cast<WORD>(m_desc.funcs.size()),
        static_cast<WORD>(m_implTypes.size())};
    return *attr ? S_OK : E_OUTOFMEMORY;
}

void TypeInfo::ReleaseTypeAttr(TYPEATTR* attr)
{
    delete attr;
}

const CoclassEntry* TypeInfo::implType(UINT index) const
{
    return index < m_implTypes.size() ? &m_implTypes[index] : nullptr;
}

HRESULT TypeInfo::GetImplTypeFlags(UINT index, INT* flags)
{
    if (!flags)
        return E_POINTER;
    const CoclassEntry* entry = implType(index);
    if (!entry)
        return TYPE_E_ELEMENTNOTFOUND;
    *flags = entry->flags;
    return S_OK;
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* refType)
{
    if (!refType)
        return E_POINTER;
    if (!implType(index))
        return TYPE_E_ELEMENTNOTFOUND;
    *refType = index;
    return S_OK;
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE refType, ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return E_POINTER;
    *typeInfo = nullptr;
    const CoclassEntry* entry = implType(refType);
    if (!entry)
        return TYPE_E_ELEMENTNOTFOUND;
    if (SUCCEEDED(m_library->GetTypeInfoOfGuid(*entry->iid, typeInfo)))
        return S_OK;
    for (const TypeLib* library : TypeLib::loaded())
        if (SUCCEEDED(library->GetTypeInfoOfGuid(*entry->iid, typeInfo)))
            return S_OK;
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memberId, BSTR* name, BSTR* docString, DWORD* helpContext,
    BSTR* helpFile)
{
    const char16_t* nameText = m_desc.name;
    const char16_t* docText = nullptr;
    if (memberId != MEMBERID_NIL) {
        const FuncDesc* func = findFunc(memberId, kAnyInvokeKind);
        if (!func)
            return TYPE_E_ELEMENTNOTFOUND;
        nameText = func->name;
        docText = func->help;
    }
    Bstr nameAnswer;
    Bstr docAnswer;
    if ((name && !copyText(nameText, nameAnswer)) || (docString && !copyText(docText, docAnswer)))
        return E_OUTOFMEMORY;
    handOut(nameAnswer, name);
    handOut(docAnswer, docString);
    if (helpContext)
        *helpContext = 0;
    if (helpFile)
        *helpFile = nullptr;
    return S_OK;
}
