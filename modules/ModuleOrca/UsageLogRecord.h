#pragma once
// One record of the platform's usage log (presence, power, laser, locator): opened with the
// module's bus identifier and four amounts, closed with the same. A platform refusal raises its
// error with the identity of the usage-log interface.
//
// The apartment opens records at binding and at a start while the worker opens and closes them
// around power and lasers: each record keeps its state under its own lock, held across the
// platform call so that the platform sees one record's opens and closes in the order they were made.

#include <array>
#include <cstdint>
#include <mutex>

namespace module_orca {

class CUsageLogRecord {
public:
    explicit CUsageLogRecord(std::array<std::uint16_t, 4> amounts) : m_amounts(amounts) { }

    bool isOpen();
    void Open(std::uint16_t code);
    void Close();
    // New amounts for an open record close it and open it again with its code.
    void SetAmounts(std::array<std::uint16_t, 4> amounts);

private:
    void open(std::uint16_t code);
    void close();

    std::mutex m_mutex;
    std::array<std::uint16_t, 4> m_amounts;
    std::uint16_t m_code = 0;
    bool m_open = false;
};

} // namespace module_orca
