/*
 * Gathers the host's loose arguments into jobs, registry records and option sets and hands them to
 * CPrintApp::Instance(); only qvtp_SetLanguage goes elsewhere, to the language library. No state
 * is kept here, so what one call sets and a later job uses has to live behind that instance. Plain
 * C strings may be null and turn into empty texts, while CString arguments are passed on through
 * GetString. The two build branches differ in the order of the arguments as well as in their
 * number, so a call written for one does not fit the other.
 */
#include "print/qvtpr16/QvtpExports.h"

#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include <algorithm>

using qvtp::CPrintApp;

namespace {

// Constructing a std::string from a null pointer is undefined, and qvtp_PrintFile does pass nulls
// for the files and the name it has no use for.
std::string textOf(const char* text) { return text ? text : ""; }

} // namespace

#if QVTP_BUILD == 14
int qvtp_RegisterPrint(HWND host, const char* settingsFolder, qvtp::CPrintData* options)
{
    // This build's signature has no argument for the second settings file, so its name is fixed
    // here.
    return CPrintApp::Instance().RegisterHost(host, settingsFolder, options, "PRNOTDR.CFG");
}

void qvtp_PrintFile(const char* fileA, const char* fileB, const char* documentName, int registryRoot, int startNow, int pageStyle)
{
    // A plain print is a job of kind 0 with two files; the nulls arrive in the job as empty texts.
    qvtp_SheetPressFile(0, fileA, fileB, nullptr, nullptr, documentName, nullptr, registryRoot, startNow, pageStyle);
}

void qvtp_SheetPressFile(int kind, const char* fileA, const char* fileB, const char* fileC, const char* fileD,
    const char* documentName, const char* secondDocumentName, int registryRoot, int startNow, int pageStyle)
{
    // The fields are filled by position, and the document name stands between the second and third
    // file, unlike in the parameter list. The six texts all come from textOf, so their types give
    // no hint of a swap.
    qvtp::PrintJob job { kind, textOf(fileA), textOf(fileB), textOf(documentName), textOf(fileC), textOf(fileD),
        textOf(secondDocumentName), pageStyle };
    // Only the root is known in this build; the record's two texts stay empty.
    CPrintApp::Instance().AddJob(std::move(job), qvtp::RegistryRecord { registryRoot, {}, {} }, startNow);
}

void qvtp_SetMultLangObject(CMultLang* texts) { CPrintApp::Instance().SetMultLangObject(texts); }
void qvtp_SetPrintFontName(const char* face) { CPrintApp::Instance().SetPrintFontName(textOf(face)); }
#else
int qvtp_RegisterPrint(HWND host, const char* settingsFolder, qvtp::CPrintData* options, CString duveFile)
{
    // The pointer is good only until this function returns, when the by-value CString is
    // destroyed.
    return CPrintApp::Instance().RegisterHost(host, settingsFolder, options, duveFile.GetString());
}

void qvtp_PrintFile(const char* fileA, const char* fileB, const char* documentName, int startNow, int pageStyle,
    int registryRoot, CString registryPath1, CString registryPath2)
{
    // startNow, pageStyle and registryRoot are all int, and the root comes last of the three here
    // but first in build 14.
    qvtp_SheetPressFile(0, fileA, fileB, nullptr, nullptr, documentName, nullptr, startNow, pageStyle, registryRoot,
        registryPath1, registryPath2);
}

void qvtp_SheetPressFile(int kind, const char* fileA, const char* fileB, const char* fileC, const char* fileD,
    const char* documentName, const char* secondDocumentName, int startNow, int pageStyle, int registryRoot,
    CString registryPath1, CString registryPath2)
{
    qvtp::PrintJob job { kind, textOf(fileA), textOf(fileB), textOf(documentName), textOf(fileC), textOf(fileD),
        textOf(secondDocumentName), pageStyle };
    CPrintApp::Instance().AddJob(std::move(job),
        qvtp::RegistryRecord { registryRoot, registryPath1.GetString(), registryPath2.GetString() }, startNow);
}
#endif

int qvtp_UnregisterPrint() { return CPrintApp::Instance().UnregisterHost(); }
int qvtp_StopPrint() { return CPrintApp::Instance().StopPrint(); }
int qvtp_GetPrintState() { return CPrintApp::Instance().GetPrintState(); }
unsigned qvtp_GetPrintOption(unsigned mask) { return CPrintApp::Instance().GetPrintOption(mask); }
int qvtp_SetPrintOption(unsigned mask, int on) { return CPrintApp::Instance().SetPrintOption(mask, on); }
void qvtp_SetUnitForPrinting(CString unit) { CPrintApp::Instance().SetUnitForPrinting(unit.GetString()); }

void qvtp_SetOptionDUVE(int showSections, int showSubEvents, int markFailures, int printNotes, short colourCode,
    int pulseInTime)
{
    // Filled by position: the parameters have to keep the order of the fields in DuveOptions.
    CPrintApp::Instance().SetOptionDUVE({ showSections, showSubEvents, markFailures, printNotes, colourCode, pulseInTime });
}

void qvtp_SetEventNotifier(const CArray<double, double>* t1, const CArray<double, double>* t2,
    const CArray<double, double>* t3, const CArray<double, double>* t4)
{
    const CArray<double, double>* arrays[] = { t1, t2, t3, t4 };
    // The shortest array sets the count: sizes 5, 4, 5 and 5 give 4 entries, and a null among them
    // gives 0.
    long count = t1 ? static_cast<long>(t1->GetSize()) : 0;
    for (const auto* array : arrays)
        count = std::min(count, array ? static_cast<long>(array->GetSize()) : 0L);
    std::vector<qvtp::AcceptanceThresholds> thresholds;
    // With a null array the count is 0, so the body, which dereferences all four pointers, is not
    // entered.
    for (long i = 0; i < count; ++i)
        thresholds.push_back({ (*t1)[i], (*t2)[i], (*t3)[i], (*t4)[i] });
    // An empty list is handed on too; the call is not skipped.
    CPrintApp::Instance().SetEventNotifier(thresholds);
}

void qvtp_SetDUVEDetectionThreshold(float threshold) { CPrintApp::Instance().SetDetectionThreshold(threshold); }

#if QVTP_BUILD != 14
// The handle returned is dropped, so the host gets no sign when the texts fall back to English.
void qvtp_SetLanguage(int language) { qvtp::LoadLanguageLibrary("QvtPrint", static_cast<LCID>(language)); }
#endif

int qvtp_BatchPrint(CString file, CString temporaryFolder, CString documentName, int startNow, int pageStyle,
    int registryRoot, CString registryPath1, CString registryPath2)
{
    return CPrintApp::Instance().BatchPrint(file.GetString(), temporaryFolder.GetString(), documentName.GetString(),
        startNow, pageStyle, qvtp::RegistryRecord { registryRoot, registryPath1.GetString(), registryPath2.GetString() });
}

void qvtp_SetDUVEMode(int mode, CString value1, CString value2, float positionA, float positionB, float levelA,
    float levelB)
{
    // By position again, in the order of DuveMode. Mode -1 means no marker measurement; the other
    // six values are passed on even then.
    CPrintApp::Instance().SetDUVEMode(
        { mode, value1.GetString(), value2.GetString(), positionA, positionB, levelA, levelB });
}

void qvtp_SetIncludeSpanStartLoss(int include) { CPrintApp::Instance().SetIncludeSpanStartLoss(include); }
void qvtp_SetIncludeSpanEndLoss(int include) { CPrintApp::Instance().SetIncludeSpanEndLoss(include); }
void qvtp_SetLinearityTable(qvtp::CLinearTable* table) { CPrintApp::Instance().SetLinearityTable(table); }
// Sets the flag, although the name reads like a query.
void qvtp_IsOnlineDUVE(int on) { CPrintApp::Instance().SetOnlineDuve(on); }
void qvtp_DifferenceDisplay(int on) { CPrintApp::Instance().SetDifferenceDisplay(on); }
void qvtp_PrintTraceComp(int on) { CPrintApp::Instance().SetPrintTraceComp(on); }
// Only sets a switch; it is qvtp_SheetPressFile that adds a job.
void qvtp_SheetPress(int on) { CPrintApp::Instance().SetDuveReportOnly(on); }
void qvtp_SetPrintBidirABBA(int on) { CPrintApp::Instance().SetPrintBidirABBA(on); }
void qvtp_SetPrintSpanFiberOnly(int on) { CPrintApp::Instance().SetPrintSpanFiberOnly(on); }
