#pragma once
// The platform's services for module controllers: usage records, the laser-emission indicator and
// reports of defective modules.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"

namespace modulebus {

class PlatformServices : public ObjectRoot,
                         public IModuleUsageLog,
                         public ILaserEmissionIndicator,
                         public IDefectiveModuleReport,
                         public IPlatformDiagnostics,
                         public IPlatformSystem2,
                         public SupportsErrorInfo<IModuleUsageLog, ILaserEmissionIndicator, IDefectiveModuleReport,
                             IPlatformDiagnostics, IPlatformSystem2>,
                         public PlatformServer {
public:
    using Interfaces = InterfaceList<IModuleUsageLog, ILaserEmissionIndicator, IDefectiveModuleReport,
        IPlatformDiagnostics, IPlatformSystem2, Entry<IPlatformSystem, IPlatformSystem2>, ISupportErrorInfo>;

    // States of a device for IPlatformSystem. An enabled switch of the simulation counts as held
    // by another program.
    enum DeviceStates : LONG { kFree = 0, kHeldHere = 1, kHeldElsewhere = 2, kNoDevice = 3 };

    HRESULT OpenRecord(USHORT Code, USHORT Amount1, USHORT Amount2, USHORT Amount3, USHORT Amount4) override;
    // S_FALSE when no record of that code is open.
    HRESULT CloseRecord(USHORT Code, USHORT Amount1, USHORT Amount2, USHORT Amount3, USHORT Amount4) override;
    HRESULT Set(VARIANT_BOOL On, BYTE Card, BYTE Link, BYTE Unit, BYTE Slot) override;
    HRESULT ReportDefective(ULONG Address, LONG Status, BSTR Description) override;
    HRESULT DiagnosticsFolder(BSTR* pVal) override;
    HRESULT DeviceState(LONG Identifier, LONG* pVal) override;
};

} // namespace modulebus
