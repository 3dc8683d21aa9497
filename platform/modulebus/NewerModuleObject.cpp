#include "platform/modulebus/NewerModuleObject.h"

#include "platform/modulebus/BusCall.h"

#include <algorithm>
#include <cstring>

namespace modulebus {

namespace {

template <class T, class Access>
HRESULT transfer(REFIID iid, T* buffer, ULONG count, Access access)
{
    if (!buffer && count != 0)
        return E_POINTER;
    return busCall(iid, [&] { access(); });
}

} // namespace

HRESULT NewerModuleObject::Read8(ULONG Register, BYTE* Buffer, ULONG Count)
{
    return transfer(IModuleRegisters::iid, Buffer, Count, [&] { m_module->read8(Register, Buffer, Count); });
}

HRESULT NewerModuleObject::Read16(ULONG Register, USHORT* Buffer, ULONG Count)
{
    return transfer(IModuleRegisters::iid, Buffer, Count, [&] { m_module->read16(Register, Buffer, Count); });
}

HRESULT NewerModuleObject::Read32(ULONG Register, ULONG* Buffer, ULONG Count)
{
    static_assert(sizeof(ULONG) == sizeof(std::uint32_t));
    return transfer(IModuleRegisters::iid, Buffer, Count,
        [&] { m_module->read32(Register, reinterpret_cast<std::uint32_t*>(Buffer), Count); });
}

HRESULT NewerModuleObject::Write8(ULONG Register, BYTE* Buffer, ULONG Count)
{
    return transfer(IModuleRegisters::iid, Buffer, Count, [&] { m_module->write8(Register, Buffer, Count); });
}

HRESULT NewerModuleObject::Write16(ULONG Register, USHORT* Buffer, ULONG Count)
{
    return transfer(IModuleRegisters::iid, Buffer, Count, [&] { m_module->write16(Register, Buffer, Count); });
}

HRESULT NewerModuleObject::Write32(ULONG Register, ULONG* Buffer, ULONG Count)
{
    return transfer(IModuleRegisters::iid, Buffer, Count,
        [&] { m_module->write32(Register, reinterpret_cast<const std::uint32_t*>(Buffer), Count); });
}

HRESULT NewerModuleObject::SetBits8(ULONG Register, BYTE Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 8); });
}

HRESULT NewerModuleObject::ClearBits8(ULONG Register, BYTE Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 8); });
}

HRESULT NewerModuleObject::SetBits16(ULONG Register, USHORT Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 16); });
}

HRESULT NewerModuleObject::ClearBits16(ULONG Register, USHORT Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 16); });
}

HRESULT NewerModuleObject::SetBits32(ULONG Register, ULONG Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->setBits(Register, Mask, 32); });
}

HRESULT NewerModuleObject::ClearBits32(ULONG Register, ULONG Mask)
{
    return busCall(IModuleRegisters::iid, [&] { m_module->clearBits(Register, Mask, 32); });
}

HRESULT NewerModuleObject::ReadInfoBlock(BYTE* Buffer, ULONG Length)
{
    return transfer(IModuleInfoBlock::iid, Buffer, Length, [&] { m_module->readInfoRecord(Buffer, Length); });
}

HRESULT NewerModuleObject::CalibrationMemorySize(ULONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_module->setup().eepromCapacity;
    return S_OK;
}

HRESULT NewerModuleObject::ReadCalibrationMemory(BYTE* Buffer, ULONG Length)
{
    return transfer(IModuleInfoBlock::iid, Buffer, Length, [&] {
        const auto memory = m_module->eeprom();
        std::memset(Buffer, 0, Length);
        std::memcpy(Buffer, memory.data(), std::min<std::size_t>(Length, memory.size()));
    });
}

HRESULT NewerModuleObject::WriteInfoBlock(BYTE* Buffer, ULONG Length)
{
    return transfer(IModuleInfoBlock2::iid, Buffer, Length, [&] { m_module->writeInfoRecord(Buffer, Length); });
}

HRESULT NewerModuleObject::Address(BYTE* Card, BYTE* Link, BYTE* Unit, BYTE* Slot)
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

HRESULT NewerModuleObject::BusType(BYTE* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_module->busType();
    return S_OK;
}

HRESULT NewerModuleObject::ReadChannel(ULONG Address, BYTE* Buffer, ULONG Count)
{
    return transfer(IModuleByteChannel::iid, Buffer, Count, [&] { m_module->readChannel(Address, Buffer, Count); });
}

HRESULT NewerModuleObject::WriteChannel(ULONG Address, BYTE* Buffer, ULONG Count)
{
    return transfer(IModuleByteChannel2::iid, Buffer, Count, [&] { m_module->writeChannel(Address, Buffer, Count); });
}

} // namespace modulebus
