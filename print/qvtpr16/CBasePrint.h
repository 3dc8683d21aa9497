#pragma once
// The report composer base: the section operations the report dispatch calls in the order of the
// content list. Sections never report errors; they draw through the page engine.

#include "print/qvtpr16/PrintJob.h"
#include "print/qvtpr16/ReportSettings.h"

#include <string>

class CMultLang;

namespace qvtp {

class CLinearTable;
class CPrint;

class CBasePrint {
public:
    explicit CBasePrint(CPrint* engine) : m_engine(engine) { }
    virtual ~CBasePrint() = default;
    CBasePrint(const CBasePrint&) = delete;
    CBasePrint& operator=(const CBasePrint&) = delete;

    virtual void PrintJobInfo() { }
    virtual void PrintCableInfo(const RegistryRecord&) { }
    virtual void PrintGraph(int) { }
    virtual void PrintTestSetup() { }
    virtual void PrintEventTable() { }
    virtual void PrintLinkMeasurements() { }
    virtual void PrintComments() { }
    virtual void PrintMarkerInfo() { }
    virtual void PrintLinearityTable(int /*errorOnly*/) { }
    virtual void PrintBidirEventTable() { }
    virtual void PrintLinkSummary() { }
    virtual void PrintUniformityGraph() { }
    virtual void PrintChannelList() { }

    void SetPrintReference(int flag) { m_printReference = flag; }
    void SetMainFileIndex(int slot) { m_mainSlot = slot; }
    void SetRefFileIndex(int slot) { m_refSlot = slot; }
    // The acquisition of the main file whose span the link block sums.
    void SetAcquisitionIndex(int index) { m_acquisitionIndex = index; }
    // The report's title: the document name, a file path, printed as the file name.
    void SetTitle(std::string title) { m_title = std::move(title); }
    // The host's settings, as a job hands them over when it creates the composer.
    void SetReportSettings(const ReportSettings& settings) { m_settings = settings; }
    void SetAcceptanceThresholds(const AcceptanceThresholds& thresholds) { m_settings.m_thresholds = thresholds; }
    // The host's table, not owned; null: the linearity items print nothing.
    void SetLinearityTable(const CLinearTable* table) { m_linearityTable = table; }
    // Build 14's texts, not owned; null: the English.
    void SetMultLang(CMultLang* texts) { m_multLang = texts; }

protected:
    CPrint* m_engine;
    int m_printReference = 0;
    int m_mainSlot = 0;
    int m_refSlot = 0;
    int m_acquisitionIndex = 0;
    std::string m_title;
    ReportSettings m_settings;
    const CLinearTable* m_linearityTable = nullptr;
    CMultLang* m_multLang = nullptr;
};

} // namespace qvtp
