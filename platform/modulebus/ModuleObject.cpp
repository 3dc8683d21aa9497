#include "platform/modulebus/ModuleObject.h"

#include "platform/modulebus/BusCall.h"

namespace modulebus {

namespace {

// Register buffers are in host order: the words of the acquisition memory as the bus delivers them.
template <class T, class Access>
HRESULT transfer(T* buffer, ULONG count, Access access)
{
    if (!buffer && count != 0)
        return E_POINTER;
    return busCall(IModuleRegisters::iid, [&] { access(); });
}

} // namespace

HRESULT ModuleObject::Read8(ULONG Register, BYTE* Buffer, ULONG Count)
{
    return transfer(Buffer, Count, [&] { m_module->read8(Register, Buffer, Count); });
}

HRESULT ModuleObject::Read16(ULONG Register, USHORT* Buffer, ULONG Count)
{
    return transfer(Buffer, Count, [&] { m_module->read16(Register, Buffer, Count); });
}

HRESULT ModuleObject::Read32(ULONG Register, ULONG* Buffer, ULONG Count)
{
    static_assert(sizeof(ULONG) == sizeof(std::uint32_t));
    return transfer(Buffer, Count, [&] { m_module->read32(Register, reinterpret_cast<std::uint32_t*>(Buffer), Count); });
}

HRESULT ModuleObject::Write8(ULONG Register, BYTE* Buffer, ULONG Count)
{
    return transfer(Buffer, Count, [&] { m_module->write8(Register, Buffer, Count); });
}

HRESULT ModuleObject::Write16(ULONG Register, USHORT* Buffer, ULONG Count)
{
    return transfer(Buffer, Count, [&] { m_module->write16(Register, Buffer, Count); });
}

HRESULT ModuleObject::Write32(ULONG Register, ULONG* Buffer, ULONG Count)
{
    return transfer(Buffer, Count,
        [&] { m_module->write32(Register, reinterpret_cast<const std::uint32_t*>(Buffer), Count); });
}

HRESULT ModuleObject::SetBits8(ULONG Register, BYTE Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 8); });
}

HRESULT ModuleObject::ClearBits8(ULONG Register, BYTE Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 8); });
}

HRESULT ModuleObject::SetBits16(ULONG Register, USHORT Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 16); });
}

HRESULT ModuleObject::ClearBits16(ULONG Register, USHORT Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 16); });
}

HRESULT ModuleObject::SetBits32(ULONG Register, ULONG Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 32); });
}

HRESULT ModuleObject::ClearBits32(ULONG Register, ULONG Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 32); });
}

HRESULT ModuleObject::ReadInfoBlock(BYTE* Buffer, ULONG Length)
{
    if (!Buffer && Length != 0)
        return E_POINTER;
    return busCall(IModuleInfoBlock::iid, [&] { m_module->readInfoBlock(Buffer, Length); });
}

HRESULT ModuleObject::CalibrationMemorySize(ULONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<ULONG>(kCalibrationImageSize);
    return S_OK;
}

HRESULT ModuleObject::ReadCalibrationMemory(BYTE* Buffer, ULONG Length)
{
    if (!Buffer && Length != 0)
        return E_POINTER;
    return busCall(IModuleInfoBlock::iid, [&] { m_module->readCalibration(Buffer, Length); });
}

HRESULT ModuleObject::Address(BYTE* Card, BYTE* Link, BYTE* Unit, BYTE* Slot)
{
    if (!Card || !Link || !Unit || !Slot)
        return E_POINTER;
    const ModuleAddress address = m_module->address();
    *Card = address.card;
    *Link = address.link;
    *Unit = address.unit;
    *Slot = address.slot;
    return S_OK;
}

} // namespace modulebus
