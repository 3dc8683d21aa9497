#pragma once
// The controller's link to one module on the platform's module bus: its register interface and
// its information block. A failing register call raises the platform's error with the identity of
// the register interface; every operation succeeds at once while the link is not connected.

#include "platform/modulebus/ModuleBus.h"

#include <array>
#include <cstdint>

namespace module_orca {

inline constexpr std::size_t kInfoBlockLength = 127;

class CModuleBus {
public:
    CModuleBus() = default;
    virtual ~CModuleBus() = default;
    CModuleBus(const CModuleBus&) = delete;
    CModuleBus& operator=(const CModuleBus&) = delete;

    // Asks the platform's bus controller for the module at that position. Raises the platform's error.
    void Connect(std::uint8_t card, std::uint8_t link, std::uint8_t unit, std::uint8_t slot);
    // Binds to a module object already at hand (a missing register interface is tolerated).
    void ConnectObject(IUnknown* module);

    bool ReadRegister8(std::uint32_t address, std::uint8_t* value);
    bool WriteRegister8(std::uint32_t address, std::uint8_t value);
    bool WriteRegister16(std::uint32_t address, std::uint16_t value);
    // Reads count 16- or 32-bit items; a platform error becomes false.
    bool ReadWords(void* buffer, std::uint32_t count, std::uint32_t address, bool wide);
    void ReadInfoBlock(std::uint8_t* buffer, std::size_t length);
    bool ReadCalibrationImage(std::uint8_t* buffer, std::size_t length);
    bool IsPresent() const;
    std::uint16_t GetModuleId() const;
    // The module's four address bytes, when it tells them.
    bool GetAddress(std::array<std::uint8_t, 4>& address);

private:
    void check(HRESULT hr);

    bool m_connected = false;
    ComPtr<IModuleRegisters> m_registers;
    ComPtr<IModuleInfoBlock> m_infoBlock;
    ComPtr<IModuleAddress> m_address;
    std::array<std::uint8_t, kInfoBlockLength> m_info{};
};

} // namespace module_orca
