#pragma once
// The module object the bus controller hands out for one position: register access, the
// information block and calibration memory, and the module's address.

#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformServer.h"
#include "platform/modulebus/SimulatedModule.h"

#include <memory>

namespace modulebus {

class ModuleObject : public ObjectRoot,
                     public IModuleRegisters,
                     public IModuleInfoBlock,
                     public IModuleAddress,
                     public SupportsErrorInfo<IModuleRegisters, IModuleInfoBlock, IModuleAddress>,
                     public PlatformServer {
public:
    using Interfaces = InterfaceList<IModuleRegisters, IModuleInfoBlock, IModuleAddress, ISupportErrorInfo>;

    explicit ModuleObject(std::shared_ptr<SimulatedModule> module) : m_module(std::move(module)) { }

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
    HRESULT CalibrationMemorySize(ULONG* pVal) override;
    HRESULT ReadCalibrationMemory(BYTE* Buffer, ULONG Length) override;

    HRESULT Address(BYTE* Card, BYTE* Link, BYTE* Unit, BYTE* Slot) override;

private:
    std::shared_ptr<SimulatedModule> m_module;
};

} // namespace modulebus
