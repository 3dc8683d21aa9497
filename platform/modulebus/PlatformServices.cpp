#include "platform/modulebus/PlatformServices.h"

#include "platform/com/Bstr.h"
#include "platform/modulebus/BusCall.h"
#include "platform/modulebus/SimulatedPlatform.h"

namespace modulebus {

HRESULT PlatformServices::OpenRecord(USHORT Code, USHORT Amount1, USHORT Amount2, USHORT Amount3, USHORT Amount4)
{
    return busCall(IModuleUsageLog::iid,
        [&] { SimulatedPlatform::instance().openUsageRecord({Code, {Amount1, Amount2, Amount3, Amount4}}); });
}

HRESULT PlatformServices::CloseRecord(USHORT Code, USHORT Amount1, USHORT Amount2, USHORT Amount3, USHORT Amount4)
{
    return busCall(IModuleUsageLog::iid, [&] {
        const bool closed = SimulatedPlatform::instance().closeUsageRecord({Code, {Amount1, Amount2, Amount3, Amount4}});
        return closed ? S_OK : S_FALSE;
    });
}

HRESULT PlatformServices::Set(VARIANT_BOOL On, BYTE Card, BYTE Link, BYTE Unit, BYTE Slot)
{
    return busCall(ILaserEmissionIndicator::iid,
        [&] { SimulatedPlatform::instance().setLaserEmission({Card, Link, Unit, Slot}, On != VARIANT_FALSE); });
}

HRESULT PlatformServices::ReportDefective(ULONG Address, LONG Status, BSTR Description)
{
    return busCall(IDefectiveModuleReport::iid, [&] {
        SimulatedPlatform::instance().reportDefective({ModuleAddress::unpack(Address), Status, toUtf8(Description)});
    });
}

HRESULT PlatformServices::DiagnosticsFolder(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return busCall(IPlatformDiagnostics::iid, [&] {
        *pVal = Bstr::fromUtf8(SimulatedPlatform::instance().diagnosticsFolder().string()).detach();
    });
}

HRESULT PlatformServices::DeviceState(LONG Identifier, LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return busCall(IPlatformSystem::iid, [&] {
        *pVal = kNoDevice;
        for (const auto& each : SimulatedPlatform::instance().opticalSwitches()) {
            if (each->setup().number == Identifier)
                *pVal = each->enabled() ? kHeldElsewhere : kFree;
        }
    });
}

} // namespace modulebus
