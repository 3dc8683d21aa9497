/*
 * Supplies the runtime class information through which the framework creates the document.
 */
#include "app/Duve/core/CMainDoc.h"

IMPLEMENT_DYNCREATE(CMainDoc, CBasicDoc)
