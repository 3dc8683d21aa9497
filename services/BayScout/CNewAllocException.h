#pragma once
// A failed allocation as a framework exception: no message, class code 2.

#include "services/BayScout/CBaseException.h"

namespace ReraError {

class CNewAllocException : public CBaseException {
};

} // namespace ReraError
