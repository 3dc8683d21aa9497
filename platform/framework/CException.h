#pragma once
// The framework's exceptions. Departing from MFC, they are thrown and caught by value
// (catch (const CFileException& e)), never as heap pointers that every handler must Delete.

#include "platform/framework/CString.h"

#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return m_message.GetString(); }
    // Copies the message, cut to the buffer; false when there is no message.
    bool GetErrorMessage(LPTSTR buffer, UINT bufferMax, UINT* helpContext = nullptr) const;
    const CString& message() const { return m_message; }

protected:
    explicit CException(CString message) : m_message(std::move(message)) { }

private:
    CString m_message;
};
