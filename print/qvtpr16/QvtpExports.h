#pragma once
// The exported print interface: each function forwards to the one print application object.

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrintData.h"

#include "platform/framework/CArray.h"
#include "platform/framework/CString.h"
#include "platform/win/WinTypes.h"

class CMultLang;

#if QVTP_BUILD == 14
// Build 14: no second settings file name, a plain registry root where build 16 takes a record of
// it and two texts, the host's multilanguage object for the texts and the reports' font face.
int qvtp_RegisterPrint(HWND host, const char* settingsFolder, qvtp::CPrintData* options);
void qvtp_PrintFile(const char* fileA, const char* fileB, const char* documentName, int registryRoot, int startNow,
    int pageStyle);
void qvtp_SheetPressFile(int kind, const char* fileA, const char* fileB, const char* fileC, const char* fileD,
    const char* documentName, const char* secondDocumentName, int registryRoot, int startNow, int pageStyle);
// Not owned: it must outlive the jobs.
void qvtp_SetMultLangObject(CMultLang* texts);
void qvtp_SetPrintFontName(const char* face);
#else
int qvtp_RegisterPrint(HWND host, const char* settingsFolder, qvtp::CPrintData* options, CString duveFile);
void qvtp_PrintFile(const char* fileA, const char* fileB, const char* documentName, int startNow, int pageStyle,
    int registryRoot, CString registryPath1, CString registryPath2);
void qvtp_SheetPressFile(int kind, const char* fileA, const char* fileB, const char* fileC, const char* fileD,
    const char* documentName, const char* secondDocumentName, int startNow, int pageStyle, int registryRoot,
    CString registryPath1, CString registryPath2);
#endif
int qvtp_UnregisterPrint();
int qvtp_StopPrint();
int qvtp_GetPrintState();
unsigned qvtp_GetPrintOption(unsigned mask);
int qvtp_SetPrintOption(unsigned mask, int on);
void qvtp_SetUnitForPrinting(CString unit);
void qvtp_SetOptionDUVE(int showSections, int showSubEvents, int markFailures, int printNotes, short colourCode,
    int pulseInTime);
// Reads as many elements as all four arrays hold (a null array holds none).
void qvtp_SetEventNotifier(const CArray<double, double>* t1, const CArray<double, double>* t2,
    const CArray<double, double>* t3, const CArray<double, double>* t4);
void qvtp_SetDUVEDetectionThreshold(float threshold);
#if QVTP_BUILD != 14
// The texts of the language library of a Windows language identifier, English when it has none.
void qvtp_SetLanguage(int language);
#endif
int qvtp_BatchPrint(CString file, CString temporaryFolder, CString documentName, int startNow, int pageStyle,
    int registryRoot, CString registryPath1, CString registryPath2);
void qvtp_SetDUVEMode(int mode, CString value1, CString value2, float positionA, float positionB, float levelA,
    float levelB);
void qvtp_SetIncludeSpanStartLoss(int include);
void qvtp_SetIncludeSpanEndLoss(int include);
// The host's table, not owned: it must outlive the jobs that print it.
void qvtp_SetLinearityTable(qvtp::CLinearTable* table);
void qvtp_IsOnlineDUVE(int on);
void qvtp_DifferenceDisplay(int on);
void qvtp_PrintTraceComp(int on);
void qvtp_SheetPress(int on);
void qvtp_SetPrintBidirABBA(int on);
void qvtp_SetPrintSpanFiberOnly(int on);
