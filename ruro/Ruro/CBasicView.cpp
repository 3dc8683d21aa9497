#include "ruro/Ruro/CBasicView.h"

IMPLEMENT_DYNCREATE(CBasicView, CView)
