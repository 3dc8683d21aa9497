#pragma once
// One position of the knob: its caption, whether the knob may stop on it, the key it was added
// under and a tag the host keeps there.

#include "controls/XRotary/RotaryModule.h"
#include "controls/XRotary/XRotary.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xrotary {

class CKnobItem : public ObjectRoot, public DispatchImpl<_CKnobItem>, public RotaryObject {
public:
    using Interfaces = InterfaceList<_CKnobItem, Entry<IDispatch, _CKnobItem>>;
    static constexpr const CLSID& kClassId = CLSID_CKnobItem;

    ~CKnobItem();

    DUVE_STORED_PROPERTY(_CKnobItem, Enabled, m_enabled)
    DUVE_STORED_PROPERTY(_CKnobItem, Caption, m_caption)
    HRESULT get_Key(BSTR* pVal) override;
    HRESULT put_Tag(VARIANT newVal) override;
    HRESULT putref_Tag(VARIANT newVal) override;
    HRESULT get_Tag(VARIANT* pVal) override;

    // Only the collection names an item's key, when it adds it.
    void SetKey(std::u16string key) { m_key = std::move(key); }
    bool Enabled() const { return m_enabled; }
    const std::u16string& Caption() const { return m_caption; }
    const std::u16string& Key() const { return m_key; }

private:
    std::u16string m_caption;
    std::u16string m_key;
    VARIANT m_tag{};
    bool m_enabled = false;
};

} // namespace xrotary
