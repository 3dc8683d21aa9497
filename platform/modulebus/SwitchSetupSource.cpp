#include "platform/modulebus/SwitchSetupSource.h"

#include "platform/com/Bstr.h"
#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/modulebus/SwitchTypeCodes.h"

#include <string>
#include <utility>
#include <vector>

namespace modulebus {

namespace {

struct DeviceItem {
    LONG typeCode = 0;
    std::string description;
    LONG number = 0;
    LONG model = 0;
    std::string name;
};

class SetupItem : public ObjectRoot, public ISwitchSetupItem {
public:
    using Interfaces = InterfaceList<ISwitchSetupItem, Entry<ISwitchSetupItemInfo, ISwitchSetupItem>>;

    explicit SetupItem(DeviceItem item) : m_item(std::move(item)) { }

    HRESULT get_TypeCode(LONG* pVal) override { return number(pVal, m_item.typeCode); }
    HRESULT get_Description(BSTR* pVal) override { return text(pVal, m_item.description); }
    HRESULT get_Number(LONG* pVal) override { return number(pVal, m_item.number); }
    HRESULT get_Model(LONG* pVal) override { return number(pVal, m_item.model); }
    HRESULT get_Name(BSTR* pVal) override { return text(pVal, m_item.name); }

private:
    static HRESULT number(LONG* out, LONG value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    static HRESULT text(BSTR* out, const std::string& value)
    {
        if (!out)
            return E_POINTER;
        *out = Bstr::fromUtf8(value).detach();
        return S_OK;
    }

    const DeviceItem m_item;
};

class SetupListItems : public ObjectRoot, public ISwitchSetupListItems, public SupportsErrorInfo<ISwitchSetupListItems> {
public:
    using Interfaces = InterfaceList<ISwitchSetupListItems, ISupportErrorInfo>;

    explicit SetupListItems(std::vector<DeviceItem> items) : m_items(std::move(items)) { }

    HRESULT get_Count(LONG* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = static_cast<LONG>(m_items.size());
        return S_OK;
    }

    HRESULT Item(LONG Index, IUnknown** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        return busCall(ISwitchSetupListItems::iid, [&] {
            if (Index < 1 || static_cast<std::size_t>(Index) > m_items.size())
                throw BusFault(E_INVALIDARG, "There is no device item " + std::to_string(Index) + ".");
            auto item = ComObject<SetupItem>::make(m_items[Index - 1]);
            return item->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pVal));
        });
    }

private:
    const std::vector<DeviceItem> m_items;
};

class SetupList : public ObjectRoot, public ISwitchSetupList {
public:
    using Interfaces = InterfaceList<ISwitchSetupList>;

    explicit SetupList(std::vector<DeviceItem> items) : m_items(std::move(items)) { }

    HRESULT get_Items(ISwitchSetupListItems** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        auto items = ComObject<SetupListItems>::make(m_items);
        return items->QueryInterface(ISwitchSetupListItems::iid, reinterpret_cast<void**>(pVal));
    }

private:
    const std::vector<DeviceItem> m_items;
};

std::vector<DeviceItem> platformDevices()
{
    SimulatedPlatform& platform = SimulatedPlatform::instance();
    std::vector<DeviceItem> items;
    for (const ModuleAddress& address : platform.addresses())
        items.push_back({kModuleTypeCode, "Module " + address.text(), static_cast<LONG>(items.size() + 1), 0,
            "MODULE-" + address.text()});
    for (const auto& each : platform.opticalSwitches()) {
        const OpticalSwitchSetup& setup = each->setup();
        items.push_back({switchTypeCode(setup), setup.name, setup.number, setup.modelNumber, setup.serialNumber});
    }
    return items;
}

} // namespace

HRESULT SwitchSetupSource::get_List(ISwitchSetupList** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return busCall(ISwitchSetupSource::iid, [&] {
        auto list = ComObject<SetupList>::make(platformDevices());
        return list->QueryInterface(ISwitchSetupList::iid, reinterpret_cast<void**>(pVal));
    });
}

} // namespace modulebus
