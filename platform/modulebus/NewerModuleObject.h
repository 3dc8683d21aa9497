#pragma once
// The module object the bus controller hands out for a newer-family position: register access,
// the layout it answers, its byte channels, its module-information record and its address.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"
#include "platform/modulebus/SimulatedNewerModule.h"

#include <memory>

namespace modulebus {

class NewerModuleObject : public ObjectRoot,
                          public IModuleRegisters,
                          public IModuleInfoBlock,
                          public IModuleInfoBlock2,
                          public IModuleAddress,
                          public IModuleBusType,
                          public IModuleByteChannel,
                          public IModuleByteChannel2,
                          public SupportsErrorInfo<IModuleRegisters, IModuleInfoBlock, IModuleInfoBlock2, IModuleAddress,
                              IModuleBusType, IModuleByteChannel, IModuleByteChannel2>,
                          public PlatformServer {
public:
    using Interfaces = InterfaceList<IModuleRegisters, IModuleInfoBlock, IModuleInfoBlock2, IModuleAddress,
        IModuleBusType, IModuleByteChannel, IModuleByteChannel2, ISupportErrorInfo>;

    explicit NewerModuleObject(std::shared_ptr<SimulatedNewerModule> module) : m_module(std::move(module)) { }

    HRESULT Read8(ULONG Register, BYTE* Buffer, ULONG Count) override;
    HRESULT Read16(ULONG Register, USHORT* Buffer, ULONG Count) override;
    HRESULT Read32(ULONG Register, ULONG* Buffer, ULONG Count) override;
    HRESULT Write8(ULONG Register, BYTE* Buffer, ULONG Count) override;
    HRESULT Write16(ULONG Register, USHORT* Buffer, ULONG Count) override;
    HRESULT Write32(ULONG Register, ULONG* Buffer, ULONG Count) override;
    HRESULT SetBits8(ULONG Register, BYTE Mask) override;
    HRESULT ClearBits8(ULONG Register, BYTE Mask) override;
    HRESULT SetBits16(ULONG Register, USHORT Mask) override;
    HRESULT ClearBits16(ULONG Register, USHORT Mask) override;
    HRESULT SetBits32(ULONG Register, ULONG Mask) override;
    HRESULT ClearBits32(ULONG Register, ULONG Mask) override;

    HRESULT ReadInfoBlock(BYTE* Buffer, ULONG Length) override;
    // The calibration memory as a bench reads it, past the module's registers.
    HRESULT CalibrationMemorySize(ULONG* pVal) override;
    HRESULT ReadCalibrationMemory(BYTE* Buffer, ULONG Length) override;
    HRESULT WriteInfoBlock(BYTE* Buffer, ULONG Length) override;

    HRESULT Address(BYTE* Card, BYTE* Link, BYTE* Unit, BYTE* Slot) override;
    HRESULT BusType(BYTE* pVal) override;
    HRESULT ReadChannel(ULONG Address, BYTE* Buffer, ULONG Count) override;
    HRESULT WriteChannel(ULONG Address, BYTE* Buffer, ULONG Count) override;

private:
    std::shared_ptr<SimulatedNewerModule> m_module;
};

} // namespace modulebus
