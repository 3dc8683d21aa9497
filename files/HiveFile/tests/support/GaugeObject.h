#pragma once
// Persistable test objects: a gauge with a few typed properties and an optional child gauge,
// saved through IPersistPropertyBag (Gauge), IPersistPropertyBag2 (BatchGauge) or not at all
// (MuteGauge). GaugeClasses serves the three classes in-process for the length of a test.

#include "files/HiveFile/PropertyBag2.h"
#include "files/HiveFile/tests/support/GaugeObjects.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hive_test {

class CGaugeBase : public ObjectRoot, public DispatchImpl<IGauge> {
public:
    HRESULT get_Label(BSTR* pVal) override;
    HRESULT put_Label(BSTR newVal) override;
    HRESULT get_Reading(double* pVal) override;
    HRESULT put_Reading(double newVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT put_Count(LONG newVal) override;
    HRESULT get_Stamp(DATE* pVal) override;
    HRESULT put_Stamp(DATE newVal) override;
    HRESULT get_Raw(SAFEARRAY** pVal) override;
    HRESULT put_Raw(SAFEARRAY* newVal) override;
    HRESULT get_Child(IGauge** pVal) override;
    HRESULT putref_Child(IGauge* newVal) override;

protected:
    // One property in, one out: the two bag forms differ only in how a property travels.
    using PropertyCall = std::function<HRESULT(LPCOLESTR name, VARIANT* value)>;
    HRESULT saveTo(const PropertyCall& write);
    HRESULT loadFrom(const PropertyCall& read);

private:
    std::u16string m_label;
    double m_reading = 0;
    LONG m_count = 0;
    DATE m_stamp = 0;
    std::vector<std::uint8_t> m_raw;
    ComPtr<IGauge> m_child;
};

class CMuteGauge : public CGaugeBase {
public:
    using Interfaces = InterfaceList<IGauge, Entry<IDispatch, IGauge>>;
};

class CGauge : public CGaugeBase, public IPersistPropertyBag {
public:
    using Interfaces = InterfaceList<IGauge, Entry<IDispatch, IGauge>, IPersistPropertyBag, Entry<IPersist, IPersistPropertyBag>>;

    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag* bag, IErrorLog* errorLog) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;
};

class CBatchGauge : public CGaugeBase, public IPersistPropertyBag2 {
public:
    using Interfaces = InterfaceList<IGauge, Entry<IDispatch, IGauge>, IPersistPropertyBag2, Entry<IPersist, IPersistPropertyBag2>>;

    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag2* bag, IErrorLog* errorLog) override;
    HRESULT Save(IPropertyBag2* bag, BOOL clearDirty, BOOL saveAllProperties) override;
    HRESULT IsDirty() override { return S_OK; }
};

// Registers the three classes with the process while it lives.
class GaugeClasses {
public:
    GaugeClasses();
    ~GaugeClasses();
    GaugeClasses(const GaugeClasses&) = delete;
    GaugeClasses& operator=(const GaugeClasses&) = delete;

private:
    std::vector<DWORD> m_cookies;
};

// A gauge of the given class with every property set, and a child when depth > 0. The XML bag
// writes no arrays, so its tests leave the raw bytes out.
ComPtr<IGauge> makeGauge(REFCLSID clsid, std::u16string_view label, int depth = 0, bool withRaw = true);

// Every property, the child's recursively, as one text for comparisons.
std::string describeGauge(IGauge* gauge);

} // namespace hive_test
