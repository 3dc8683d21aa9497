#include "platform/modulebus/SwitchSetupHelper.h"

#include "platform/com/Bstr.h"
#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/SimulatedPlatform.h"

namespace modulebus {

HRESULT SwitchSetupHelper::put_Name(BSTR newVal)
{
    m_name = toUtf8(newVal);
    return S_OK;
}

HRESULT SwitchSetupHelper::get_Identifier(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return busCall(ISwitchSetupHelper::iid, [&] {
        const auto device = SimulatedPlatform::instance().opticalSwitch(m_name);
        *pVal = device ? device->setup().number : -1;
    });
}

} // namespace modulebus
