#pragma once
// The exported print interface: each function acts on the one print application object and
// returns 1 when the call was accepted, 0 when it was refused in the current print state.

#include "app/SheetPress/CPrintData.h"

#include "app/Duve/core/CDuveGateway.h"

#include "platform/framework/CString.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinTypes.h"

int shp_RegisterPrint(HWND window, shp::CPrintData* options);
int shp_UnregisterPrint();
int shp_GetPrintOption(int bits);
int shp_SetPrintOption(int bits, int set);
int shp_GetPrintState();
int shp_StopPrint();
// Refused (0) before registration and while printing.
int shp_SetDuveGateway(CDuveGateway gateway);
void shp_SetPrintSpanFiberOnly(int flag);
void shp_SheetPressFile(int start, int fitText, HKEY root, CString key1, CString key2);
void shp_SetUnitForPrinting(CString unitSystem);
void shp_SetGraphMinMaxX(double minimum, double maximum);
void shp_IsOnlineDUVE(int flag);
void shp_DifferenceDisplay(int flag);
void shp_SetLanguage(int language);
// Where printers that write files (the PDF printer) put each document; empty: their choice.
void shp_SetOutputFile(const char* path);
