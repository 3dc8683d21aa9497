/*
 * Forwards each exported call to the single CPrintApp instance, so no print state is kept here.
 * The online, difference and span-fibre switches share one SetFlag and differ only in the index
 * they pass: 0, 1 and 2.
 */
#include "app/SheetPress/SheetPressExports.h"

#include "app/SheetPress/CPrintApp.h"

using shp::CPrintApp;

int shp_RegisterPrint(HWND window, shp::CPrintData* options) { return CPrintApp::Instance().RegisterPrint(window, options); }
int shp_UnregisterPrint() { return CPrintApp::Instance().UnregisterPrint(); }
int shp_GetPrintOption(int bits) { return CPrintApp::Instance().GetPrintOption(bits); }
int shp_SetPrintOption(int bits, int set) { return CPrintApp::Instance().SetPrintOption(bits, set); }
int shp_GetPrintState() { return CPrintApp::Instance().GetPrintState(); }
int shp_StopPrint() { return CPrintApp::Instance().StopPrint(); }
int shp_SetDuveGateway(CDuveGateway gateway) { return CPrintApp::Instance().SetDuveGateway(gateway); }
void shp_SetPrintSpanFiberOnly(int flag) { CPrintApp::Instance().SetFlag(2, flag); }

void shp_SheetPressFile(int start, int fitText, HKEY root, CString key1, CString key2)
{
    // The braces make one argument of the registry root and the two keys, in that order.
    CPrintApp::Instance().QueueJob(start, fitText, { root, key1, key2 });
}

void shp_SetUnitForPrinting(CString unitSystem) { CPrintApp::Instance().SetUnitForPrinting(unitSystem.GetString()); }
void shp_SetGraphMinMaxX(double minimum, double maximum) { CPrintApp::Instance().SetGraphMinMaxX(minimum, maximum); }
void shp_IsOnlineDUVE(int flag) { CPrintApp::Instance().SetFlag(0, flag); }
void shp_DifferenceDisplay(int flag) { CPrintApp::Instance().SetFlag(1, flag); }
void shp_SetLanguage(int language) { CPrintApp::Instance().SetLanguage(language); }
// A null path is passed on as empty text, so null and "" both leave the place to the printer.
void shp_SetOutputFile(const char* path) { CPrintApp::Instance().SetOutputFile(path ? path : ""); }
