#include "platform/modulebus/SwitchSetupPorts.h"

#include "platform/com/Bstr.h"
#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/modulebus/SwitchTypeCodes.h"

#include <string>
#include <utility>
#include <vector>

namespace modulebus {

namespace {

class PortInfo : public ObjectRoot, public ISwitchSetupPortInfo {
public:
    using Interfaces = InterfaceList<ISwitchSetupPortInfo>;

    explicit PortInfo(std::string text) : m_text(std::move(text)) { }

    HRESULT get_Text(BSTR* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = Bstr::fromUtf8(m_text).detach();
        return S_OK;
    }

private:
    const std::string m_text;
};

class PortList : public ObjectRoot, public ISwitchSetupPort, public SupportsErrorInfo<ISwitchSetupPort> {
public:
    using Interfaces = InterfaceList<ISwitchSetupPort, ISupportErrorInfo>;

    explicit PortList(std::vector<std::string> texts) : m_texts(std::move(texts)) { }

    HRESULT get_Count(LONG* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = static_cast<LONG>(m_texts.size());
        return S_OK;
    }

    HRESULT Item(LONG Index, ISwitchSetupPortInfo** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        return busCall(ISwitchSetupPort::iid, [&] {
            if (Index < 1 || static_cast<std::size_t>(Index) > m_texts.size())
                throw BusFault(E_INVALIDARG, "There is no port " + std::to_string(Index) + ".");
            auto info = ComObject<PortInfo>::make(m_texts[Index - 1]);
            return info->QueryInterface(ISwitchSetupPortInfo::iid, reinterpret_cast<void**>(pVal));
        });
    }

private:
    const std::vector<std::string> m_texts;
};

class TypePorts : public ObjectRoot, public ISwitchSetupPorts2 {
public:
    using Interfaces = InterfaceList<ISwitchSetupPorts2>;

    explicit TypePorts(std::vector<std::string> texts) : m_texts(std::move(texts)) { }

    HRESULT Ports(ISwitchSetupPort** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        auto list = ComObject<PortList>::make(m_texts);
        return list->QueryInterface(ISwitchSetupPort::iid, reinterpret_cast<void**>(pVal));
    }

private:
    const std::vector<std::string> m_texts;
};

} // namespace

HRESULT SwitchSetupPorts::PortsOfType(LONG TypeCode, LONG, IUnknown** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return busCall(ISwitchSetupPorts::iid, [&]() -> HRESULT {
        const auto type = switchTypeOf(TypeCode);
        if (!type)
            return S_FALSE;
        for (const auto& each : SimulatedPlatform::instance().opticalSwitches()) {
            const OpticalSwitchSetup& setup = each->setup();
            if (switchTypeCode(setup) != TypeCode)
                continue;
            auto ports = ComObject<TypePorts>::make(std::vector<std::string>{ "IN:" + std::to_string(type->inputs),
                "OUT:" + std::to_string(setup.channels), type->multimode ? "MULTIMODE" : "MONOMODE" });
            return ports->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pVal));
        }
        return S_FALSE;
    });
}

} // namespace modulebus
