/*
 * Implements small COM objects with a label, numbers, a byte block and a child, for tests that
 * store objects in property bags. CGaugeBase holds the values and does the saving and loading, but
 * sees the bag only as a function taking a name and a VARIANT. CGauge supplies that function over
 * IPropertyBag and CBatchGauge over IPropertyBag2, so both use the same property names and rules.
 * GaugeClasses registers the class factories for as long as it lives, and makeGauge creates its
 * gauges through COM by class ID.
 */
#include "files/HiveFile/tests/support/GaugeObject.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"

#include <cstdio>
#include <cstring>

namespace hive_test {

namespace {

// Cuts the text at its first NUL: a BSTR holding "ab", a NUL and "cd" gives "ab". Without a NUL,
// find returns npos and the whole text stays; a null BSTR has length 0 and gives an empty view.
std::u16string_view upToNul(BSTR text)
{
    const std::u16string_view view(text ? text : u"", SysStringLen(text));
    return view.substr(0, view.find(u'\0'));
}

// A missing property (E_INVALIDARG) keeps the value as it was; any other failure ends the load.
bool missing(HRESULT hr) { return hr == E_INVALIDARG; }

template <class T>
HRESULT copyOut(const T& value, T* out)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

} // namespace

// detach() hands the new string to the caller, who has to free it.
HRESULT CGaugeBase::get_Label(BSTR* pVal) { return pVal ? (*pVal = Bstr(std::u16string_view(m_label)).detach(), S_OK) : E_POINTER; }
HRESULT CGaugeBase::put_Label(BSTR newVal)
{
    m_label = upToNul(newVal);
    return S_OK;
}
HRESULT CGaugeBase::get_Reading(double* pVal) { return copyOut(m_reading, pVal); }
HRESULT CGaugeBase::put_Reading(double newVal) { return m_reading = newVal, S_OK; }
HRESULT CGaugeBase::get_Count(LONG* pVal) { return copyOut(m_count, pVal); }
HRESULT CGaugeBase::put_Count(LONG newVal) { return m_count = newVal, S_OK; }
HRESULT CGaugeBase::get_Stamp(DATE* pVal) { return copyOut(m_stamp, pVal); }
HRESULT CGaugeBase::put_Stamp(DATE newVal) { return m_stamp = newVal, S_OK; }

HRESULT CGaugeBase::get_Raw(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SafeArrayValue::fromSpan(std::span<const std::uint8_t>(m_raw)).detach();
    return S_OK;
}

// Works on a copy, so the caller keeps its own array. A null array, or one that toVector cannot
// give as bytes, empties the block instead of leaving the old one.
HRESULT CGaugeBase::put_Raw(SAFEARRAY* newVal)
{
    SafeArrayValue array;
    if (newVal && FAILED(SafeArrayCopy(newVal, array.put())))
        return E_OUTOFMEMORY;
    m_raw = array.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
    return S_OK;
}

HRESULT CGaugeBase::get_Child(IGauge** pVal) { return pVal ? m_child.copyTo(pVal) : E_POINTER; }
HRESULT CGaugeBase::putref_Child(IGauge* newVal) { return m_child = newVal, S_OK; }

// Stops at the first write that fails and returns its error; properties written before it stay in
// the bag.
HRESULT CGaugeBase::saveTo(const PropertyCall& write)
{
    Variant label { Bstr(std::u16string_view(m_label)) };
    Variant reading(m_reading);
    Variant count(static_cast<std::int32_t>(m_count));
    Variant stamp = Variant::fromDate(m_stamp);
    for (auto [name, value] : { std::pair { u"Label", &label }, { u"Reading", &reading }, { u"Count", &count }, { u"Stamp", &stamp } }) {
        if (HRESULT hr = write(name, value->get()); FAILED(hr))
            return hr;
    }
    // An empty block and an absent child are not written at all, so loadFrom has to take their
    // absence to mean empty.
    if (!m_raw.empty()) {
        Variant raw(SafeArrayValue::fromSpan(std::span<const std::uint8_t>(m_raw)).detach());
        if (HRESULT hr = write(u"Raw", raw.get()); FAILED(hr))
            return hr;
    }
    if (!m_child)
        return S_OK;
    Variant child(static_cast<IDispatch*>(m_child.get()));
    return write(u"Child", child.get());
}

HRESULT CGaugeBase::loadFrom(const PropertyCall& read)
{
    Variant label;
    if (HRESULT hr = read(u"Label", label.get()); FAILED(hr) && !missing(hr))
        return hr;
    m_label = upToNul(label.bstrValue());
    // These start with the current values, so a property the bag lacks leaves its number
    // unchanged. Their types also tell the bag which type is wanted.
    Variant reading(m_reading);
    Variant count(static_cast<std::int32_t>(m_count));
    Variant stamp = Variant::fromDate(m_stamp);
    for (auto [name, value] : { std::pair { u"Reading", &reading }, { u"Count", &count }, { u"Stamp", &stamp } }) {
        if (HRESULT hr = read(name, value->get()); FAILED(hr) && !missing(hr))
            return hr;
    }
    // Assigned only after all three reads, so a failing one leaves the three numbers as they were;
    // the label has been replaced by then.
    m_reading = reading.doubleValue();
    m_count = count.int32Value();
    m_stamp = stamp.vt() == VT_DATE ? stamp.get()->date : 0;
    Variant raw;
    if (HRESULT hr = read(u"Raw", raw.get()); FAILED(hr) && !missing(hr))
        return hr;
    // Also reached when Raw is missing, so a block from before the load does not survive it.
    m_raw.clear();
    if (raw.arrayValue()) {
        // The array still belongs to the Variant, so the bytes are taken from a copy.
        SafeArrayValue copy;
        SafeArrayCopy(raw.arrayValue(), copy.put());
        m_raw = copy.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
    }
    Variant child;
    if (HRESULT hr = read(u"Child", child.get()); FAILED(hr) && !missing(hr))
        return hr;
    m_child = nullptr;
    // A bag may return the object as either IDispatch or IUnknown. One that does not offer IGauge
    // leaves the gauge without a child, and the load still succeeds.
    IUnknown* object = child.vt() == VT_DISPATCH ? child.dispatchValue() : child.unknownValue();
    if (object)
        object->QueryInterface(m_child.put());
    return S_OK;
}

HRESULT CGauge::GetClassID(CLSID* clsid) { return copyOut(CLSID_Gauge, clsid); }

HRESULT CGauge::Load(IPropertyBag* bag, IErrorLog* errorLog)
{
    return loadFrom([&](LPCOLESTR name, VARIANT* value) { return bag->Read(name, value, errorLog); });
}

HRESULT CGauge::Save(IPropertyBag* bag, BOOL, BOOL)
{
    return saveTo([&](LPCOLESTR name, VARIANT* value) { return bag->Write(name, value); });
}

HRESULT CBatchGauge::GetClassID(CLSID* clsid) { return copyOut(CLSID_BatchGauge, clsid); }

HRESULT CBatchGauge::Load(IPropertyBag2* bag, IErrorLog* errorLog)
{
    return loadFrom([&](LPCOLESTR name, VARIANT* value) {
        PROPBAG2 property {};
        property.pstrName = const_cast<LPOLESTR>(name);
        HRESULT entry = S_OK;
        const HRESULT hr = bag->Read(1, &property, errorLog, value, &entry);
        // The property's own result goes before that of the whole call, so that loadFrom can
        // recognise E_INVALIDARG as a missing property.
        return FAILED(entry) ? entry : hr;
    });
}

HRESULT CBatchGauge::Save(IPropertyBag2* bag, BOOL, BOOL)
{
    return saveTo([&](LPCOLESTR name, VARIANT* value) {
        PROPBAG2 property {};
        property.pstrName = const_cast<LPOLESTR>(name);
        return bag->Write(1, &property, value);
    });
}

GaugeClasses::GaugeClasses()
{
    const auto add = [&](REFCLSID clsid, HRESULT (*getClassObject)(REFIID, void**)) {
        ComPtr<IUnknown> factory;
        getClassObject(IID_IUnknown, factory.putVoid());
        DWORD cookie = 0;
        // Only successful registrations leave a cookie, so the destructor revokes just those.
        // REGCLS_MULTIPLEUSE lets one registration serve any number of creations.
        if (SUCCEEDED(CoRegisterClassObject(clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
            m_cookies.push_back(cookie);
    };
    add(CLSID_Gauge, ClassFactory<CGauge>::getClassObject);
    add(CLSID_BatchGauge, ClassFactory<CBatchGauge>::getClassObject);
    add(CLSID_MuteGauge, ClassFactory<CMuteGauge>::getClassObject);
}

GaugeClasses::~GaugeClasses()
{
    for (DWORD cookie : m_cookies)
        CoRevokeClassObject(cookie);
}

// Builds a chain of depth + 1 gauges of one class, each with its own values. Depth 1 and label "a"
// give reading -24.75 and count 43, with a child "a.child" that has -12.375 and 42 and no child of
// its own. Returns null if the class cannot be created.
ComPtr<IGauge> makeGauge(REFCLSID clsid, std::u16string_view label, int depth, bool withRaw)
{
    ComPtr<IGauge> gauge;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IGauge, gauge.putVoid())))
        return nullptr;
    gauge->put_Label(Bstr(label));
    gauge->put_Reading(-12.375 * (depth + 1));
    gauge->put_Count(42 + depth);
    // The seconds grow with the depth, so each level has its own stamp: 14:05:09 at depth 0,
    // 14:05:10 at depth 1.
    SYSTEMTIME time { 2006, 3, 0, 1, 14, 5, static_cast<WORD>(9 + depth), 0 };
    DATE stamp = 0;
    SystemTimeToVariantTime(&time, &stamp);
    gauge->put_Stamp(stamp);
    const std::uint8_t raw[] = { 0x00, 0xFF, static_cast<std::uint8_t>(depth), 0x80 };
    if (withRaw)
        gauge->put_Raw(SafeArrayValue::fromSpan(std::span<const std::uint8_t>(raw)).get());
    if (depth > 0)
        gauge->putref_Child(makeGauge(clsid, std::u16string(label) + u".child", depth - 1, withRaw).get());
    return gauge;
}

// Puts everything a gauge holds on one line, children included, so two gauges can be compared as
// strings. The recursion ends at the null child, printed as "none".
std::string describeGauge(IGauge* gauge)
{
    if (!gauge)
        return "none";
    Bstr label;
    double reading = 0;
    LONG count = 0;
    DATE stamp = 0;
    SafeArrayValue raw;
    ComPtr<IGauge> child;
    gauge->get_Label(label.put());
    gauge->get_Reading(&reading);
    gauge->get_Count(&count);
    gauge->get_Stamp(&stamp);
    gauge->get_Raw(raw.put());
    gauge->get_Child(child.put());
    // Stays all zero for an object without IPersist, so the text shows that too.
    CLSID clsid {};
    if (auto persist = ComPtr<IUnknown>(gauge).as<IPersist>())
        persist->GetClassID(&clsid);
    char numbers[160];
    // 17 significant digits tell any two different doubles apart; nine decimals of a day are finer
    // than a millisecond.
    std::snprintf(numbers, sizeof numbers, " reading=%.17g count=%d stamp=%.9f raw=", reading, count, stamp);
    std::string text = guidToString(clsid) + " label=\"" + label.utf8() + "\"" + numbers;
    for (auto byte : raw.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>())) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text + " child={" + describeGauge(child.get()) + "}";
}

} // namespace hive_test
