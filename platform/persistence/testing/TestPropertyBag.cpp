/*
 * Keeps named values in memory and turns objects into nested bags and back. Writing an object has
 * it save itself into a fresh bag that starts with its class identifier; reading that property
 * creates a new object of the class and loads it from the bag. Lookups are a linear,
 * case-sensitive search, and writes reuse the entry of a known name, so a name has one entry.
 * References and pointers into the entries last only until a new name is added, since the vector
 * may then move them.
 */
#include "platform/persistence/testing/TestPropertyBag.h"

#include "platform/server/ComApi.h"

HRESULT TestPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog* log)
{
    if (!name || !value)
        return E_POINTER;
    const Property* property = find(name);
    if (!property)
        return E_INVALIDARG;
    if (property->nested)
        return readNested(*property->nested, value, log);
    // The requested type has to be taken before VariantInit resets it to VT_EMPTY. VT_EMPTY asks
    // for the value as stored; another type is converted, so an integer asked for as VT_BSTR comes
    // back as text.
    const VARTYPE wanted = value->vt;
    VariantInit(value);
    if (wanted == VT_EMPTY || wanted == property->value.vt())
        return VariantCopy(value, property->value.get());
    return VariantChangeType(value, property->value.get(), 0, wanted);
}

HRESULT TestPropertyBag::Write(LPCOLESTR name, VARIANT* value)
{
    if (!name || !value)
        return E_POINTER;
    IUnknown* object = nullptr;
    // Both types keep their pointer in the same union, so punkVal reads either. A null pointer is
    // stored below as a plain value.
    if (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH)
        object = value->punkVal;
    if (!object) {
        Variant copy;
        if (HRESULT hr = VariantCopy(copy.put(), value); FAILED(hr))
            return hr;
        slot(name).value = std::move(copy);
        return S_OK;
    }
    auto persist = comQuery<IPersistPropertyBag>(object);
    if (!persist)
        return E_INVALIDARG;
    CLSID clsid{};
    if (HRESULT hr = persist->GetClassID(&clsid); FAILED(hr))
        return hr;
    // The nested bag is attached only after Save succeeds, so an object that fails to save leaves
    // this bag as it was.
    auto bag = make();
    bag->put(u"CLSID", Variant(Bstr(guidToWide(clsid))));
    if (HRESULT hr = persist->Save(bag.get(), TRUE, TRUE); FAILED(hr))
        return hr;
    putNested(name, bag);
    return S_OK;
}

HRESULT TestPropertyBag::readNested(const TestPropertyBag& bag, VARIANT* value, IErrorLog* log) const
{
    CLSID clsid{};
    if (HRESULT hr = CLSIDFromString(bag.value(u"CLSID").bstrValue(), &clsid); FAILED(hr))
        return hr;
    ComPtr<IPersistPropertyBag> persist;
    if (HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistPropertyBag, persist.putVoid()); FAILED(hr))
        return hr;
    if (HRESULT hr = persist->Load(const_cast<TestPropertyBag*>(&bag), log); FAILED(hr))
        return hr;
    // The caller's variant stays untouched until the object has loaded; QueryInterface then gives
    // the caller a reference to release.
    VariantInit(value);
    value->vt = VT_UNKNOWN;
    return persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&value->punkVal));
}

std::vector<std::u16string> TestPropertyBag::names() const
{
    std::vector<std::u16string> names;
    for (const auto& property : m_properties)
        names.push_back(property.name);
    return names;
}

const Variant& TestPropertyBag::value(std::u16string_view name) const
{
    // Static, so that a missing name can also be answered by reference.
    static const Variant empty;
    const Property* property = find(name);
    return property ? property->value : empty;
}

TestPropertyBag* TestPropertyBag::nested(std::u16string_view name) const
{
    const Property* property = find(name);
    return property ? property->nested.get() : nullptr;
}

void TestPropertyBag::put(std::u16string_view name, Variant value)
{
    Property& property = slot(name);
    property.value = std::move(value);
    property.nested = nullptr;
}

void TestPropertyBag::putNested(std::u16string_view name, ComPtr<ComObject<TestPropertyBag>> bag)
{
    Property& property = slot(name);
    property.value = Variant();
    property.nested = std::move(bag);
}

const TestPropertyBag::Property* TestPropertyBag::find(std::u16string_view name) const
{
    for (const auto& property : m_properties)
        if (property.name == name)
            return &property;
    return nullptr;
}

TestPropertyBag::Property& TestPropertyBag::slot(std::u16string_view name)
{
    for (auto& property : m_properties)
        if (property.name == name)
            return property;
    m_properties.push_back({std::u16string(name), Variant(), nullptr});
    return m_properties.back();
}
