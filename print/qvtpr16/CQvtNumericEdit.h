#pragma once
// The library's numeric entry, the copies of the print setup page: Ruro's numeric edit as it is.

#include "ruro/Ruro/CNumericEdit.h"

namespace qvtp {

class CQvtNumericEdit : public CNumericEdit { };

} // namespace qvtp
