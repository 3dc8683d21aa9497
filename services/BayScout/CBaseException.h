#pragma once
// The root of the framework's exceptions: a message, a class code (2 here, 1 for structured
// exceptions), whether composing the message stopped part-way, when it was made, and an error code.

#include "platform/com/Variant.h"
#include "services/BayScout/CSignaturedException.h"

#include <string>

namespace ReraError {

class CBaseException : public CSignaturedException<0> {
public:
    CBaseException();
    // The message is the standard exception's text.
    explicit CBaseException(const std::exception& e);
    // A new registration; class code, incomplete flag, creation time and message are copied.
    CBaseException(const CBaseException& other);
    // Copies the message, class code, incomplete flag and error code; the creation time and the
    // registration stay the target's.
    virtual CBaseException& operator=(const CBaseException& other);
    ~CBaseException() override = default;

    const char* what() const noexcept override { return m_Message.c_str(); }

    const std::string& Message() const { return m_Message; }
    LONG ClassCode() const { return m_ClassCode; }
    bool Incomplete() const { return m_Incomplete; }
    const SYSTEMTIME& CreationTime() const { return m_CreationTime; }
    LONG ErrorCode() const { return m_ErrorCode; }

protected:
    std::string m_Message;
    LONG m_ClassCode = 2;
    bool m_Incomplete = false;
    SYSTEMTIME m_CreationTime{};
    // No constructor but the structured exception's sets it.
    LONG m_ErrorCode = 0;
};

} // namespace ReraError
