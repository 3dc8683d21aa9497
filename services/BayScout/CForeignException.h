#pragma once
// An exception from outside the framework, carried inside it: the outside exception's text as
// its message, and a foreign class code.

#include "services/BayScout/CBaseException.h"

namespace ReraError {

class CForeignException : public CBaseException {
public:
    // The foreign class code is 0: a standard exception carries none.
    explicit CForeignException(const std::exception& e) : CBaseException(e) { }

    LONG ForeignClassCode() const { return m_ForeignClassCode; }

private:
    LONG m_ForeignClassCode = 0;
};

} // namespace ReraError
