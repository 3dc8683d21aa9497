#include "ruro/Ruro/CBasicDoc.h"

IMPLEMENT_DYNCREATE(CBasicDoc, CDocument)
