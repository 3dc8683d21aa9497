#pragma once
// A property bag in memory, for the bag forms of the persistent data classes. A property that
// holds an object is kept as a nested bag with a "CLSID" value, as the tree-file bag keeps it,
// and is re-created from that CLSID when it is read.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"
#include "platform/com/VariantValue.h"

#include <string>
#include <vector>

class TestPropertyBag : public ObjectRoot, public IPropertyBag {
public:
    using Interfaces = InterfaceList<IPropertyBag>;

    static ComPtr<ComObject<TestPropertyBag>> make() { return ComObject<TestPropertyBag>::make(); }

    HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    HRESULT Write(LPCOLESTR name, VARIANT* value) override;

    // The property names in the order they were first written.
    std::vector<std::u16string> names() const;
    bool has(std::u16string_view name) const { return find(name) != nullptr; }
    // A plain value as stored (VT_EMPTY for a nested object or a missing name).
    const Variant& value(std::u16string_view name) const;
    // The nested bag of an object property, null when there is none.
    TestPropertyBag* nested(std::u16string_view name) const;

    void put(std::u16string_view name, Variant value);
    void putNested(std::u16string_view name, ComPtr<ComObject<TestPropertyBag>> bag);

private:
    struct Property {
        std::u16string name;
        Variant value;
        ComPtr<ComObject<TestPropertyBag>> nested;
    };

    const Property* find(std::u16string_view name) const;
    Property& slot(std::u16string_view name);
    HRESULT readNested(const TestPropertyBag& bag, VARIANT* value, IErrorLog* log) const;

    std::vector<Property> m_properties;
};
