/*
 * Presents one folder of a tree file as a COM property bag: single values by name through
 * IPropertyBag, batches through IPropertyBag2. A client chooses the folder with put_RegistryFile
 * and put_path, and those two settings are the only state declared here. Plain values and values
 * that hold objects go through separate private helpers.
 */
#pragma once

#include "files/HiveFile/HiveFile.h"
#include "files/HiveFile/HiveFileModule.h"
#include "files/HiveFile/PropertyBag2.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/VariantValue.h"

#include <string>

inline constexpr char16_t kRegistryPropertyBagProgId[] = u"Rera.HiveFile.RegistryPropertyBag.1";

// The properties of one object as the values of one folder of a tree file. A property holding an
// object becomes a sub-folder with the object's class identifier ("CLSID") and its own properties.
class CRegistryPropertyBag : public ObjectRoot,
                             public IRegistryPropertyBag,
                             public IPropertyBag,
                             public IPropertyBag2,
                             public SupportsErrorInfo<IRegistryPropertyBag, IPropertyBag, IPropertyBag2>,
                             public ReportsErrors<CRegistryPropertyBag>,
                             public HiveFileModule {
public:
    using Interfaces = InterfaceList<IRegistryPropertyBag, IPropertyBag, IPropertyBag2, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    HRESULT get_RegistryFile(IRegistryFile** pVal) override;
    HRESULT put_RegistryFile(IRegistryFile* newVal) override;
    HRESULT get_path(BSTR* pVal) override;
    HRESULT put_path(BSTR newVal) override;

    HRESULT Read(LPCOLESTR propertyName, VARIANT* var, IErrorLog* errorLog) override;
    HRESULT Write(LPCOLESTR propertyName, VARIANT* var) override;

    HRESULT Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* results) override;
    HRESULT Write(ULONG count, PROPBAG2* properties, VARIANT* values) override;
    HRESULT CountProperties(ULONG* count) override;
    HRESULT GetPropertyInfo(ULONG first, ULONG count, PROPBAG2* properties, ULONG* found) override;
    HRESULT LoadObject(LPCOLESTR name, DWORD hint, IUnknown* object, IErrorLog* errorLog) override;

private:
    // Hands the body of a public method to methodFrame together with this object and the interface
    // id the call belongs to. The body is forwarded, so a temporary lambda is not copied at this
    // step.
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }

    // Gives a reference, so callers have no null to test for, although m_file is a pointer that
    // starts out empty.
    IRegistryFile& file() const;
    Bstr subPath(LPCOLESTR name) const;
    ComPtr<IPropertyBag> makeSubBag(LPCOLESTR name) const;
    void readProperty(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog);
    void readObject(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog);
    void writeProperty(LPCOLESTR name, const VARIANT& value);
    void writeObject(LPCOLESTR name, IUnknown* object);

    // A counted reference: the file object stays alive for as long as the bag holds it.
    ComPtr<IRegistryFile> m_file;
    Bstr m_path;
};
