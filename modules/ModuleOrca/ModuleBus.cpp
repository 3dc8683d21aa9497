/*
 * Binds to one module and passes register, information block and calibration calls on to its COM
 * interfaces. Connect finds the module by its position and hands it to ConnectObject, which
 * queries the interfaces and loads the information block that GetModuleId later reads. The single
 * register calls throw on a failed HRESULT, while ReadWords and ReadCalibrationImage return false
 * instead.
 */
#include "modules/ModuleOrca/ModuleBus.h"

#include "platform/com/ComError.h"
#include "platform/com/LittleEndian.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <cstring>

namespace module_orca {

void CModuleBus::Connect(std::uint8_t card, std::uint8_t link, std::uint8_t unit, std::uint8_t slot)
{
    ComPtr<IModuleBusController> bus;
    const HRESULT created = CoCreateInstance(CLSID_ModuleBusController, nullptr, CLSCTX_ALL,
        IModuleBusController::iid, bus.putVoid());
    if (FAILED(created))
        throwCreationError(CLSID_ModuleBusController, created);
    // One byte per part, card lowest: card 1, link 2, unit 3, slot 4 gives 0x04030201.
    const ULONG address = card | ULONG(link) << 8 | ULONG(unit) << 16 | ULONG(slot) << 24;
    ComPtr<IUnknown> module;
    throwIfFailed(bus->GetModule(address, module.put()), bus.get());
    ConnectObject(module.get());
}

void CModuleBus::ConnectObject(IUnknown* module)
{
    m_registers = comQuery<IModuleRegisters>(module);
    m_address = comQuery<IModuleAddress>(module);
    m_infoBlock = comQuery<IModuleInfoBlock>(module);
    if (!m_infoBlock)
        throw ComError(E_NOINTERFACE);
    throwIfFailed(m_infoBlock->ReadInfoBlock(m_info.data(), ULONG(m_info.size())), m_infoBlock.get());
    // Set last, so a first binding that throws leaves the link unconnected.
    m_connected = true;
}

void CModuleBus::check(HRESULT hr)
{
    throwIfFailed(hr, m_registers.get());
}

bool CModuleBus::ReadRegister8(std::uint32_t address, std::uint8_t* value)
{
    // Success here leaves the value unwritten, so the caller must not count on it having been
    // filled.
    if (!m_connected || !m_registers)
        return true;
    const HRESULT hr = m_registers->Read8(address, value, 1);
    check(hr);
    // A success code other than S_OK, such as S_FALSE, does not throw but still returns false.
    return hr == S_OK;
}

bool CModuleBus::WriteRegister8(std::uint32_t address, std::uint8_t value)
{
    if (!m_connected || !m_registers)
        return true;
    const HRESULT hr = m_registers->Write8(address, &value, 1);
    check(hr);
    return hr == S_OK;
}

bool CModuleBus::WriteRegister16(std::uint32_t address, std::uint16_t value)
{
    if (!m_connected || !m_registers)
        return true;
    const HRESULT hr = m_registers->Write16(address, &value, 1);
    check(hr);
    return hr == S_OK;
}

bool CModuleBus::ReadWords(void* buffer, std::uint32_t count, std::uint32_t address, bool wide)
{
    if (!m_connected || !m_registers)
        return true;
    // The buffer must hold count items of four bytes when wide, of two bytes otherwise.
    if (wide)
        return m_registers->Read32(address, static_cast<ULONG*>(buffer), count) == S_OK;
    return m_registers->Read16(address, static_cast<USHORT*>(buffer), count) == S_OK;
}

void CModuleBus::ReadInfoBlock(std::uint8_t* buffer, std::size_t length)
{
    if (!m_connected)
        return;
    // Reading again also refreshes the copy that GetModuleId uses.
    throwIfFailed(m_infoBlock->ReadInfoBlock(m_info.data(), ULONG(m_info.size())), m_infoBlock.get());
    // Bytes beyond the block stay zero: a length of 200 gets 127 bytes of data and 73 zeros, a
    // length of 16 just the first 16.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, m_info.data(), std::min(length, m_info.size()));
}

bool CModuleBus::ReadCalibrationImage(std::uint8_t* buffer, std::size_t length)
{
    if (!m_connected)
        return true;
    return m_infoBlock->ReadCalibrationMemory(buffer, ULONG(length)) == S_OK;
}

bool CModuleBus::IsPresent() const
{
    // Looks at the register interface, not at the connected flag: a module that offers only the
    // information block is connected but not present.
    return m_registers != nullptr;
}

std::uint16_t CModuleBus::GetModuleId() const
{
    return readU16(m_info);
}

bool CModuleBus::GetAddress(std::array<std::uint8_t, 4>& address)
{
    return m_address && m_address->Address(&address[0], &address[1], &address[2], &address[3]) == S_OK;
}

} // namespace module_orca
