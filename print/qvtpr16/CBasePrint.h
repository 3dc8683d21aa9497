#pragma once
// The report composer base: the section operations the report dispatch calls in the order of the
// content list. Sections never report errors; they draw through the page engine.

#include "print/qvtpr16/PrintJob.h"

namespace qvtp {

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

    void SetPrintReference(int flag) { m_printReference = flag; }
    void SetMainFileIndex(int slot) { m_mainSlot = slot; }

protected:
    CPrint* m_engine;
    int m_printReference = 0;
    int m_mainSlot = 0;
};

} // namespace qvtp
