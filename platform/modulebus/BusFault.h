#pragma once

#include "platform/com/Types.h"

#include <stdexcept>
#include <string>

namespace modulebus {

// A bus access the module refuses: the HRESULT the bus returns and the text of its error object.
class BusFault : public std::runtime_error {
public:
    BusFault(HRESULT code, const std::string& description) : std::runtime_error(description), m_code(code) { }

    HRESULT code() const { return m_code; }

private:
    HRESULT m_code;
};

// ERROR_DEVICE_NOT_CONNECTED: what every access to a disconnected module returns.
inline constexpr HRESULT kModuleDisconnected = HRESULT_FROM_WIN32(1167);

} // namespace modulebus
