#pragma once
// Type information over a generated description: for an interface its names, dispatch identifiers
// and late-bound calls; for a coclass the interfaces it lists, found in its library or in another
// loaded one. It lives as long as the module that declares the type and keeps no reference count
// (AddRef and Release do nothing), like a static object of that module.

#include "platform/dispatch/TypeDesc.h"

class TypeLib;

class TypeInfo final : public ITypeInfo {
public:
    explicit TypeInfo(const InterfaceDesc& desc) : m_desc(desc) { }
    TypeInfo(const CoclassDesc& coclass, const TypeLib& library);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // A coclass has no members: its kind is TKIND_COCLASS and its identifier the CLSID.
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
    // An interface lists no implemented types: the members of its bases are already among its own.
    HRESULT GetTypeAttr(TYPEATTR** attr) override;
    void ReleaseTypeAttr(TYPEATTR* attr) override;
    HRESULT GetImplTypeFlags(UINT index, INT* flags) override;
    // The handle of a listed interface is its position in the coclass.
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* refType) override;
    // TYPE_E_ELEMENTNOTFOUND when no loaded library describes the interface (those of the runtime).
    HRESULT GetRefTypeInfo(HREFTYPE refType, ITypeInfo** typeInfo) override;
    HRESULT GetDocumentation(MEMBERID memberId, BSTR* name, BSTR* docString, DWORD* helpContext,
        BSTR* helpFile) override;

private:
    const FuncDesc* findFuncByName(LPCOLESTR name) const;
    const CoclassEntry* implType(UINT index) const;

    const InterfaceDesc m_desc;
    std::span<const CoclassEntry> m_implTypes;
    const TypeLib* m_library = nullptr;
};
