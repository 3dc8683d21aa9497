#pragma once
// A contract failure of the design-by-contract checks; the framework only catches and reports it.
// It stands in registry 1 while it lives.

#include "services/BayScout/CSignatureRegistry.h"

#include <exception>
#include <string>

namespace ReraError {

class CDBCException : public std::exception {
public:
    explicit CDBCException(std::string message) : m_Message(std::move(message)) { signatureRegistry(kContractSignature).Add(this); }
    CDBCException(const CDBCException& other) : std::exception(other), m_Message(other.m_Message)
    {
        signatureRegistry(kContractSignature).Add(this);
    }
    CDBCException& operator=(const CDBCException&) = default;
    ~CDBCException() override { signatureRegistry(kContractSignature).Remove(this); }

    const char* what() const noexcept override { return m_Message.c_str(); }

private:
    std::string m_Message;
};

} // namespace ReraError
