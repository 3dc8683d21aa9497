/*
 * Declares the COM class through which clients reach one tree of named values, by IRegistryFile or
 * by IDispatch. Its whole own state is the tree and the last system error. Method bodies go
 * through frame, and the private helpers turn failed tree operations into thrown errors, so they
 * belong inside a framed body.
 */
#pragma once

#include "files/HiveFile/CachedNodeTree.h"
#include "files/HiveFile/HiveFile.h"
#include "files/HiveFile/HiveFileModule.h"
#include "files/HiveFile/TreeResult.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

// Also given as the source name in the errors this class raises.
inline constexpr char16_t kRegistryFileProgId[] = u"RERA.HiveFile.RegistryFile.1";

// One tree of named values, loaded from and saved to tree files or memory images.
class CRegistryFile : public ObjectRoot,
                      public DispatchImpl<IRegistryFile>,
                      public SupportsErrorInfo<IRegistryFile>,
                      public ReportsErrors<CRegistryFile>,
                      public HiveFileModule {
public:
    using Interfaces = InterfaceList<IRegistryFile, Entry<IDispatch, IRegistryFile>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    // Flags here and below are compared with VARIANT_FALSE, so any nonzero value counts as true,
    // not just VARIANT_TRUE.
    HRESULT Load(BSTR filename, VARIANT_BOOL readOnly) override;
    HRESULT Save(BSTR filename, VARIANT_BOOL compress) override;
    HRESULT LoadPreview(BSTR filename, VARIANT_BOOL readOnly) override;
    HRESULT SaveWithPreview(BSTR filename, IUnknown* pIUnkRegFile) override;
    // The type of defaultData matters even when the value exists: VT_DATE asks for stored text to
    // be parsed as a date.
    HRESULT ReadData(BSTR path, BSTR tag, VARIANT defaultData, VARIANT* pvData) override;
    HRESULT WriteData(BSTR path, BSTR tag, VARIANT vData) override;
    // A missing value yields the default with success, so pass a default that cannot be real data
    // if the difference matters.
    HRESULT ReadLong(BSTR path, BSTR tag, LONG defaultData, LONG* pData) override;
    HRESULT WriteLong(BSTR path, BSTR tag, LONG data) override;
    HRESULT ReadDouble(BSTR path, BSTR tag, double defaultData, double* pData) override;
    HRESULT WriteDouble(BSTR path, BSTR tag, double data) override;
    HRESULT ReadBSTR(BSTR path, BSTR tag, BSTR defaultData, BSTR* pData) override;
    HRESULT WriteBSTR(BSTR path, BSTR tag, BSTR data) override;
    HRESULT ReadBytes(BSTR path, BSTR tag, SAFEARRAY** pData) override;
    HRESULT WriteBytes(BSTR path, BSTR tag, SAFEARRAY* data) override;
    HRESULT DeletePath(BSTR path) override;
    HRESULT DeleteTag(BSTR path, BSTR tag) override;
    HRESULT Clear() override;
    HRESULT LoadFromMemory(SAFEARRAY* psaMemory, VARIANT_BOOL readOnly) override;
    HRESULT SaveToMemory(SAFEARRAY** ppsaMemory, VARIANT_BOOL compress) override;
    HRESULT InfoComponentGet(BSTR path, ULONG idx, BSTR* pName, ENodeType* pNodeType, VARIANT_BOOL* pFound) override;
    HRESULT GetLastSystemError(LONG* pLastSystemError) override;

private:
    // Gives each body the same interface id for its errors, so a new method of IRegistryFile needs
    // only a lambda that throws on failure.
    template <class Body>
    HRESULT frame(Body&& body)
    {
        return methodFrame(this, IID_IRegistryFile, std::forward<Body>(body));
    }
    // Records the system error of a failed result and raises its HRESULT.
    void raiseIfFailed(const TreeResult& result, const std::string& fileName = {});
    const TreeNode* findValue(BSTR path, BSTR tag);
    void writeValue(BSTR path, BSTR tag, std::span<const std::uint8_t> bytes, ENodeType kind);
    void writeText(BSTR path, BSTR tag, std::u16string_view text);

    // Atomic, because GetLastSystemError reads it outside frame, possibly while another thread's
    // call stores a new number.
    std::atomic<LONG> m_lastSystemError { 0 };
    // Held by value: node pointers from findValue end with this object at the latest.
    CCachedNodeTree m_tree;
};
