#pragma once
// Type information over a generated interface description: names, dispatch identifiers and
// late-bound calls. It lives as long as the module that declares the interface and keeps no
// reference count (AddRef and Release do nothing), like a static object of that module.

#include "platform/dispatch/TypeDesc.h"

class TypeInfo final : public ITypeInfo {
public:
    explicit TypeInfo(const InterfaceDesc& desc) : m_desc(desc) { }
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const InterfaceDesc& desc() const { return m_desc; }
    // The member with this identifier whose kind is one of the DISPATCH_ flags.
    const FuncDesc* findFunc(MEMBERID memberId, WORD flags) const;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    using IUnknown::QueryInterface;

    HRESULT GetGuid(GUID* guid) override;
    HRESULT GetTypeKind(TYPEKIND* kind) override;
    HRESULT GetName(BSTR* name) override;
    HRESULT GetFuncCount(UINT* count) override;
    HRESULT GetFuncDesc(UINT index, BSTR* name, MEMBERID* memberId, INVOKEKIND* kind) override;
    // The first name is a member's, compared without regard to case; the others name its parameters,
    // which get their position as identifier. Misses get DISPID_UNKNOWN and DISP_E_UNKNOWNNAME.
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* memberIds) override;
    HRESULT Invoke(void* instance, MEMBERID memberId, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* excepInfo, UINT* argError) override;

private:
    const FuncDesc* findFuncByName(LPCOLESTR name) const;

    const InterfaceDesc& m_desc;
};
