#pragma once
// One record of the platform's usage log (presence, power, laser, locator): opened with the
// module's bus identifier and four amounts, closed with the same. A platform refusal raises its
// error with the identity of the usage-log interface.

#include <array>
#include <cstdint>

namespace module_orca {

class CUsageLogRecord {
public:
    explicit CUsageLogRecord(std::array<std::uint16_t, 4> amounts) : m_amounts(amounts) { }

    bool isOpen() const { return m_open; }
    void Open(std::uint16_t code);
    void Close();
    // New amounts for an open record close it and open it again with its code.
    void SetAmounts(std::array<std::uint16_t, 4> amounts);

private:
    std::array<std::uint16_t, 4> m_amounts;
    std::uint16_t m_code = 0;
    bool m_open = false;
};

} // namespace module_orca
