#include "ruro/Ruro/CNumericCombo.h"

CNumericCombo::CNumericCombo() { m_pEdit = std::make_unique<CValidateNumericEdit>(); }
