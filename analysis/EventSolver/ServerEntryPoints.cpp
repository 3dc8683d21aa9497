// The server entry points of EventSolver and what it registers: all seventeen classes.

#include "analysis/EventSolver/AutoZoomOnEventObj.h"
#include "analysis/EventSolver/BidirectionalAnalysisObj.h"
#include "analysis/EventSolver/BidirectionalEventMatching.h"
#include "analysis/EventSolver/BidirectionalTraceMeasurements.h"
#include "analysis/EventSolver/ConnectorCheckObj.h"
#include "analysis/EventSolver/DuveValues.h"
#include "analysis/EventSolver/EventAnalysisObj.h"
#include "analysis/EventSolver/EventManagement.h"
#include "analysis/EventSolver/EventMatching.h"
#include "analysis/EventSolver/EventTableDuplicatorObj.h"
#include "analysis/EventSolver/MacroBendingObj.h"
#include "analysis/EventSolver/PortEventCollection.h"
#include "analysis/EventSolver/PortEventObj.h"
#include "analysis/EventSolver/PortIdentifierObj.h"
#include "analysis/EventSolver/SignalProcessingObj.h"
#include "analysis/EventSolver/TemplateAnalysisObj.h"
#include "analysis/EventSolver/TraceMeasurementsObj.h"
#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/EventSolverModule.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

using GetClassObject = HRESULT (*)(REFIID, void**);

// Fills in what the classes of this server have in common, so that a table row gives only
// identity, texts and factory. The three texts have the same type and follow each other, so
// swapping two of them still compiles: the order is versioned ProgID, version-independent ProgID,
// description. For example "Rera.EventSolver.PortIdentifier.1" comes before
// "Rera.EventSolver.PortIdentifier". The texts are held as views, so they must outlive the table,
// which string literals do.
constexpr server::ClassEntry classEntry(REFCLSID clsid, std::string_view progId, std::string_view versionIndependent,
    std::string_view description, GetClassObject factory = nullptr)
{
    // "Both" is the COM threading model under which an object is created directly in the caller's
    // apartment, single-threaded or multithreaded, without a proxy. A class added to the table
    // therefore has to cope with calls from either kind. The values go by position and must follow
    // the field order of server::ClassEntry.
    return {clsid, progId, versionIndependent, description, "Both", false, factory};
}

// DuveValues alone says "Rera" in its description: clients read the registry as it was.
const server::ClassEntry kClasses[] = {
    classEntry(CLSID_EventAnalysis, "Rera.EventSolver.EventAnalysis.1", "Rera.EventSolver.EventAnalysis",
        "RERA EventSolver EventAnalysis Class", ClassFactory<event_solver::CEventAnalysisObj>::getClassObject),
    classEntry(CLSID_TraceMeasurements, "Rera.EventSolver.TraceMeasurements.1", "Rera.EventSolver.TraceMeasurements",
        "RERA EventSolver TraceMeasurements Class", ClassFactory<event_solver::CTraceMeasurementsObj>::getClassObject),
    classEntry(CLSID_EventManagement, "Rera.EventSolver.EventManagement.1", "Rera.EventSolver.EventManagement",
        "RERA EventSolver EventManagement Class", ClassFactory<event_solver::CEventManagement>::getClassObject),
    classEntry(CLSID_TemplateAnalysis, "Rera.EventSolver.TemplateAnalysis.1", "Rera.EventSolver.TemplateAnalysis",
        "RERA EventSolver TemplateAnalysis Class",
        ClassFactory<event_solver::CTemplateAnalysisObj>::getClassObject),
    classEntry(CLSID_BidirectionalAnalysis, "Rera.EventSolver.BidirectionalAnalysis.1",
        "Rera.EventSolver.BidirectionalAnalysis", "RERA EventSolver BidirectionalAnalysis Class",
        ClassFactory<event_solver::CBidirectionalAnalysisObj>::getClassObject),
    classEntry(CLSID_DuveValues, "Rera.EventSolver.DuveValues.1", "Rera.EventSolver.DuveValues",
        "Rera EventSolver DuveValues Class", ClassFactory<event_solver::CDuveValues>::getClassObject),
    classEntry(CLSID_BidirectionalEventMatching, "Rera.EventSolver.BidirectionalEventMatching.1",
        "Rera.EventSolver.BidirectionalEventMatching", "RERA EventSolver BidirectionalEventMatching Class",
        ClassFactory<event_solver::CBidirectionalEventMatching>::getClassObject),
    classEntry(CLSID_BidirectionalTraceMeasurements, "Rera.EventSolver.BidirectionalTraceMeasurements.1",
        "Rera.EventSolver.BidirectionalTraceMeasurements", "RERA EventSolver BidirectionalTraceMeasurements Class",
        ClassFactory<event_solver::CBidirectionalTraceMeasurements>::getClassObject),
    classEntry(CLSID_MacroBending, "Rera.EventSolver.MacroBending.1", "Rera.EventSolver.MacroBending",
        "RERA EventSolver MacroBending Class",
        ClassFactory<event_solver::CMacroBendingObj>::getClassObject),
    classEntry(CLSID_PortEvent, "Rera.EventSolver.PortEvent.1", "Rera.EventSolver.PortEvent",
        "RERA EventSolver PortEvent Class",
        ClassFactory<event_solver::CPortEventObj>::getClassObject),
    classEntry(CLSID_PortEventCollection, "Rera.EventSolver.PortEventCollection.1",
        "Rera.EventSolver.PortEventCollection", "RERA EventSolver PortEventCollection Class",
        ClassFactory<event_solver::CPortEventCollection>::getClassObject),
    classEntry(CLSID_PortIdentifier, "Rera.EventSolver.PortIdentifier.1", "Rera.EventSolver.PortIdentifier",
        "RERA EventSolver PortIdentifier Class",
        ClassFactory<event_solver::CPortIdentifierObj>::getClassObject),
    classEntry(CLSID_EventTableDuplicator, "Rera.EventSolver.EventTableDuplicator.1",
        "Rera.EventSolver.EventTableDuplicator", "RERA EventSolver EventTableDuplicator Class",
        ClassFactory<event_solver::CEventTableDuplicatorObj>::getClassObject),
    classEntry(CLSID_SignalProcessing, "Rera.EventSolver.SignalProcessing.1", "Rera.EventSolver.SignalProcessing",
        "RERA EventSolver SignalProcessing Class",
        ClassFactory<event_solver::CSignalProcessingObj>::getClassObject),
    classEntry(CLSID_EventMatching, "Rera.EventSolver.EventMatching.1", "Rera.EventSolver.EventMatching",
        "RERA EventSolver EventMatching Class", ClassFactory<event_solver::CEventMatching>::getClassObject),
    classEntry(CLSID_AutoZoomOnEvent, "Rera.EventSolver.AutoZoomOnEvent.1", "Rera.EventSolver.AutoZoomOnEvent",
        "RERA EventSolver AutoZoomOnEvent Class",
        ClassFactory<event_solver::CAutoZoomOnEventObj>::getClassObject),
    classEntry(CLSID_ConnectorCheck, "Rera.EventSolver.ConnectorCheck.1", "Rera.EventSolver.ConnectorCheck",
        "RERA EventSolver ConnectorCheck Class",
        ClassFactory<event_solver::CConnectorCheckObj>::getClassObject),
};

// The numbers 1 and 0 are the major and minor version and agree with the "1.0" in the description;
// a change of version has to touch both. The entry is passed on by address, so it needs static
// storage, which namespace scope gives it.
const server::TypeLibEntry kTypeLib{LIBID_EventSolver, 1, 0, "RERA EventSolver 1.0 Type Library"};

} // namespace

// Ties the class table, the type library and the module object to the entry points of the server.
// A new class needs its row in kClasses to be registered and created from here; its header and
// factory alone are not enough.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, event_solver::serverModule())
