/*
 * Supplies the run-time class data for creating CMainViewBidir dynamically.
 */
#include "app/Duve/mainwin/CMainViewBidir.h"

IMPLEMENT_DYNCREATE(CMainViewBidir, CMainView)
