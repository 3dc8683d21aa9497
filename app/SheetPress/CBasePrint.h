#pragma once
// The report composer family: one operation per report section, called by the document printer
// in the order of the content list. Sections draw through the page engine; a failing data-object
// call raises its COM error, which ends the trace's composition.

#include "app/SheetPress/ReportGraphView.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "model/TraceStore/TraceStore.h"

#include "platform/framework/CString.h"
#include "platform/registry/Registry.h"

#include <memory>
#include <string>

namespace qvtp {
class CPrintUser;
}

namespace shp {

using GraphView = std::unique_ptr<ReportGraphView>;

class CBasePrint {
public:
    explicit CBasePrint(qvtp::CPrintUser* engine) : m_engine(engine) { }
    virtual ~CBasePrint() = default;
    CBasePrint(const CBasePrint&) = delete;
    CBasePrint& operator=(const CBasePrint&) = delete;

    virtual void PrintJobInfo(ITrace* trace);
    virtual void PrintCableInfo(IFiber*, HKEY, const CString&, const CString&) { }
    virtual void PrintBidirTrace(IBidirectionalTrace*, CSerializableSetupAcceptance*, GraphView, int, int) { }
    virtual void PrintTrace(ISinglePulseTrace*, GraphView, IFiber*, int, int, CSerializableSetupAcceptance*, int) { }
    virtual void PrintBidirTestSetup(IBidirectionalTrace*, int) { }
    virtual void PrintTestSetup(ISinglePulseTrace*, int) { }
    virtual void PrintEventTable(ITrace*, const CSerializableSetupEventTable*, CSerializableSetupAcceptance*, int) { }
    virtual void PrintLinkMeasurements(ITrace*, int, int) { }
    virtual void PrintBidirLinkMeasurements(IBidirectionalTrace*, int, int, int) { }
    virtual void PrintComments(ITrace* trace);
    virtual void PrintMarkerInfo(ITrace*, int, int) { }
    virtual void PrintSpare() { }
    virtual void PrintPassFailThresholds(ITrace*, CSerializableSetupAcceptance*) { }

    // Keeps the file-name part (after the last "\" or "/") of any length.
    void SetDocumentPath(const std::string& path);
    const std::string& GetDocumentFileName() const { return m_fileName; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_general = general; }
    // The software that saved the document: the software a trace names when it names no other.
    void SetSavingSoftware(const std::string& software) { m_savingSoftware = software; }

protected:
    qvtp::CPrintUser* m_engine;
    std::string m_fileName;
    std::string m_savingSoftware;
    const CSrzSetupGeneral* m_general = nullptr;
};

} // namespace shp
