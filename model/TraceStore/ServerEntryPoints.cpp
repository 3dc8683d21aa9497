// The class table of the server and its four entry points. A class is listed here once it is
// built; registration writes exactly the listed classes.

#include "model/TraceStore/AcquisitionData.h"
#include "model/TraceStore/AcquisitionDataCollection.h"
#include "model/TraceStore/AdcPatch.h"
#include "model/TraceStore/BidirectionalEventCollection.h"
#include "model/TraceStore/BidirectionalFiber.h"
#include "model/TraceStore/BidirectionalFiberCollection.h"
#include "model/TraceStore/BidirectionalFiberSection.h"
#include "model/TraceStore/BidirectionalPhysicalEvent.h"
#include "model/TraceStore/BidirectionalTrace.h"
#include "model/TraceStore/BidirectionalTraceCollection.h"
#include "model/TraceStore/EventCollection.h"
#include "model/TraceStore/Fiber.h"
#include "model/TraceStore/FiberCollection.h"
#include "model/TraceStore/FiberSection.h"
#include "model/TraceStore/JobInformation.h"
#include "model/TraceStore/MacroBendingEvent.h"
#include "model/TraceStore/MacroBendingEventCollection.h"
#include "model/TraceStore/MinimumRecoveryTime.h"
#include "model/TraceStore/MinimumRecoveryTimeCollection.h"
#include "model/TraceStore/ModuleOrcaDInformation.h"
#include "model/TraceStore/ModuleOrcaInformation.h"
#include "model/TraceStore/PhysicalEvent.h"
#include "model/TraceStore/PhysicalFiberSectionCharacteristics.h"
#include "model/TraceStore/PhysicalFiberSectionCharacteristicsCollection.h"
#include "model/TraceStore/ReceiveFibersBoxData.h"
#include "model/TraceStore/ReceiveFibersBoxEndOfFiberDescription.h"
#include "model/TraceStore/ReceiveFibersBoxEvent.h"
#include "model/TraceStore/ReceiveFibersBoxEventCollection.h"
#include "model/TraceStore/ReceiveFibersBoxIdentificationParameters.h"
#include "model/TraceStore/ReceiveFibersBoxIdentificationParametersCollection.h"
#include "model/TraceStore/ReceiveFibersBoxInformation.h"
#include "model/TraceStore/ReceiveFibersBoxPort.h"
#include "model/TraceStore/ReceiveFibersBoxPortCollection.h"
#include "model/TraceStore/ReceiveFibersBoxPortIdentificationParameters.h"
#include "model/TraceStore/ReceiveFibersBoxWavelengthInfo.h"
#include "model/TraceStore/ReceiveFibersBoxWavelengthInfoCollection.h"
#include "model/TraceStore/SinglePulseTrace.h"
#include "model/TraceStore/SoftwareContext.h"
#include "model/TraceStore/SubEvent.h"
#include "model/TraceStore/SubEventCollection.h"
#include "model/TraceStore/TailingCorrection.h"
#include "model/TraceStore/TraceCollection.h"
#include "model/TraceStore/TraceStoreDocument.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/TaskMemory.h"
#include "platform/server/ServerExports.h"

namespace {

using namespace trace_store;

// A row ties a class id to its versioned ProgID, its version-independent ProgID, its description,
// its threading model, a flag and the function that gives the class object. The class id and the
// ClassFactory argument must name the same class: a row that mixes two still compiles, but a
// client asking for one would get the other. "Both" lets COM create the objects in single-threaded
// and multithreaded apartments alike, so a listed class must stand calls from several threads. The
// two extra strings of ReceiveFibersBoxData give its ProgID keys a spelling that differs from the
// values.
constexpr server::ClassEntry kClasses[] = {
    {CLSID_Fiber, "Rera.TraceStore.Fiber.1", "Rera.TraceStore.Fiber", "RERA TraceStore Fiber Class", "Both", false,
        &ClassFactory<Fiber>::getClassObject},
    {CLSID_FiberCollection, "Rera.TraceStore.FiberCollection.1", "Rera.TraceStore.FiberCollection",
        "RERA TraceStore FiberCollection Class", "Both", false, &ClassFactory<FiberCollection>::getClassObject},
    // The root document's description has no class name in it.
    {CLSID_TraceStore, "Rera.TraceStore.TraceStore.1", "Rera.TraceStore.TraceStore", "RERA TraceStore Class", "Both",
        false, &ClassFactory<TraceStoreDocument>::getClassObject},
    {CLSID_JobInformation, "Rera.TraceStore.JobInformation.1", "Rera.TraceStore.JobInformation",
        "RERA TraceStore JobInformation Class", "Both", false, &ClassFactory<JobInformation>::getClassObject},
    {CLSID_BidirectionalTrace, "Rera.TraceStore.BidirectionalTrace.1", "Rera.TraceStore.BidirectionalTrace",
        "RERA TraceStore BidirectionalTrace Class", "Both", true, &ClassFactory<BidirectionalTrace>::getClassObject},
    {CLSID_BidirectionalTraceCollection, "Rera.TraceStore.BidirectionalTraceCollection.1", "Rera.TraceStore.BidirectionalTraceCollection",
        "RERA TraceStore BidirectionalTraceCollection Class", "Both", true, &ClassFactory<BidirectionalTraceCollection>::getClassObject},
    {CLSID_BidirectionalFiber, "Rera.TraceStore.BidirectionalFiber.1", "Rera.TraceStore.BidirectionalFiber",
        "RERA TraceStore BidirectionalFiber Class", "Both", false, &ClassFactory<BidirectionalFiber>::getClassObject},
    {CLSID_BidirectionalFiberCollection, "Rera.TraceStore.BidirectionalFiberCollection.1", "Rera.TraceStore.BidirectionalFiberCollection",
        "RERA TraceStore BidirectionalFiberCollection Class", "Both", false, &ClassFactory<BidirectionalFiberCollection>::getClassObject},
    {CLSID_BidirectionalPhysicalEvent, "Rera.TraceStore.BidirectionalPhysicalEvent.1", "Rera.TraceStore.BidirectionalPhysicalEvent",
        "RERA TraceStore BidirectionalPhysicalEvent Class", "Both", false, &ClassFactory<BidirectionalPhysicalEvent>::getClassObject},
    {CLSID_BidirectionalFiberSection, "Rera.TraceStore.BidirectionalFiberSection.1", "Rera.TraceStore.BidirectionalFiberSection",
        "RERA TraceStore BidirectionalFiberSection Class", "Both", false, &ClassFactory<BidirectionalFiberSection>::getClassObject},
    {CLSID_BidirectionalEventCollection, "Rera.TraceStore.BidirectionalEventCollection.1", "Rera.TraceStore.BidirectionalEventCollection",
        "RERA TraceStore BidirectionalEventCollection Class", "Both", false, &ClassFactory<BidirectionalEventCollection>::getClassObject},
    {CLSID_MacroBendingEvent, "Rera.TraceStore.MacroBendingEvent.1", "Rera.TraceStore.MacroBendingEvent",
        "RERA TraceStore MacroBendingEvent Class", "Both", true, &ClassFactory<MacroBendingEvent>::getClassObject},
    {CLSID_MacroBendingEventCollection, "Rera.TraceStore.MacroBendingEventCollection.1", "Rera.TraceStore.MacroBendingEventCollection",
        "RERA TraceStore MacroBendingEventCollection Class", "Both", true, &ClassFactory<MacroBendingEventCollection>::getClassObject},
    // The root's ProgID keys carry the maker word in capitals, its ProgID values do not.
    {CLSID_ReceiveFibersBoxData, "Rera.TraceStore.ReceiveFibersBoxData.1", "Rera.TraceStore.ReceiveFibersBoxData",
        "RERA TraceStore ReceiveFibersBoxData Class", "Both", true, &ClassFactory<ReceiveFibersBoxData>::getClassObject,
        "RERA.TraceStore.ReceiveFibersBoxData.1", "RERA.TraceStore.ReceiveFibersBoxData"},
    {CLSID_ReceiveFibersBoxEvent, "Rera.TraceStore.ReceiveFibersBoxEvent.1", "Rera.TraceStore.ReceiveFibersBoxEvent",
        "RERA TraceStore ReceiveFibersBoxEvent Class", "Both", true, &ClassFactory<ReceiveFibersBoxEvent>::getClassObject},
    {CLSID_ReceiveFibersBoxEndOfFiberDescription, "Rera.TraceStore.ReceiveFibersBoxEndOfFiberDescription.1",
        "Rera.TraceStore.ReceiveFibersBoxEndOfFiberDescription", "RERA TraceStore ReceiveFibersBoxEndOfFiberDescription Class",
        "Both", true, &ClassFactory<ReceiveFibersBoxEndOfFiberDescription>::getClassObject},
    {CLSID_ReceiveFibersBoxEventCollection, "Rera.TraceStore.ReceiveFibersBoxEventCollection.1",
        "Rera.TraceStore.ReceiveFibersBoxEventCollection", "RERA TraceStore ReceiveFibersBoxEventCollection Class", "Both",
        true, &ClassFactory<ReceiveFibersBoxEventCollection>::getClassObject},
    // Registered under the name with "Event" in it, which is how clients create it.
    {CLSID_ReceiveFibersBoxIdentificationParameters, "Rera.TraceStore.ReceiveFibersBoxEventIdentificationParameters.1",
        "Rera.TraceStore.ReceiveFibersBoxEventIdentificationParameters",
        "RERA TraceStore ReceiveFibersBoxEventIdentificationParameters Class", "Both", true,
        &ClassFactory<ReceiveFibersBoxIdentificationParameters>::getClassObject},
    {CLSID_ReceiveFibersBoxIdentificationParametersCollection,
        "Rera.TraceStore.ReceiveFibersBoxIdentificationParametersCollection.1",
        "Rera.TraceStore.ReceiveFibersBoxIdentificationParametersCollection",
        "RERA TraceStore ReceiveFibersBoxIdentificationParametersCollection Class", "Both", true,
        &ClassFactory<ReceiveFibersBoxIdentificationParametersCollection>::getClassObject},
    {CLSID_ModuleOrcaInformation, "Rera.TraceStore.ModuleOrcaInformation.1", "Rera.TraceStore.ModuleOrcaInformation",
        "RERA TraceStore ModuleOrcaInformation Class", "Both", false, &ClassFactory<ModuleOrcaInformation>::getClassObject},
    {CLSID_ModuleOrcaDInformation, "Rera.TraceStore.ModuleOrcaDInformation.1", "Rera.TraceStore.ModuleOrcaDInformation",
        "RERA TraceStore ModuleOrcaDInformation Class", "Both", true, &ClassFactory<ModuleOrcaDInformation>::getClassObject},
    {CLSID_PhysicalFiberSectionCharacteristics, "Rera.TraceStore.PhysicalFiberSectionCharacteristics.1",
        "Rera.TraceStore.PhysicalFiberSectionCharacteristics", "RERA TraceStore PhysicalFiberSectionCharacteristics Class",
        "Both", false, &ClassFactory<PhysicalFiberSectionCharacteristics>::getClassObject},
    {CLSID_PhysicalFiberSectionCharacteristicsCollection, "Rera.TraceStore.PhysicalFiberSectionCharacteristicsCollection.1",
        "Rera.TraceStore.PhysicalFiberSectionCharacteristicsCollection",
        "RERA TraceStore PhysicalFiberSectionCharacteristicsCollection Class", "Both", true,
        &ClassFactory<PhysicalFiberSectionCharacteristicsCollection>::getClassObject},
    {CLSID_SinglePulseTrace, "Rera.TraceStore.SinglePulseTrace.1", "Rera.TraceStore.SinglePulseTrace",
        "RERA TraceStore SinglePulseTrace Class", "Both", false, &ClassFactory<SinglePulseTrace>::getClassObject},
    {CLSID_SoftwareContext, "Rera.TraceStore.SoftwareContext.1", "Rera.TraceStore.SoftwareContext",
        "RERA TraceStore SoftwareContext Class", "Both", false, &ClassFactory<SoftwareContext>::getClassObject},
    {CLSID_TailingCorrection, "Rera.TraceStore.TailingCorrection.1", "Rera.TraceStore.TailingCorrection",
        "RERA TraceStore TailingCorrection Class", "Both", true, &ClassFactory<TailingCorrection>::getClassObject},
    {CLSID_TraceCollection, "Rera.TraceStore.TraceCollection.1", "Rera.TraceStore.TraceCollection",
        "RERA TraceStore TraceCollection Class", "Both", false, &ClassFactory<TraceCollection>::getClassObject},
    {CLSID_SubEvent, "Rera.TraceStore.SubEvent.1", "Rera.TraceStore.SubEvent", "RERA TraceStore SubEvent Class", "Both",
        false, &ClassFactory<SubEvent>::getClassObject},
    {CLSID_SubEventCollection, "Rera.TraceStore.SubEventCollection.1", "Rera.TraceStore.SubEventCollection",
        "RERA TraceStore SubEventCollection Class", "Both", false, &ClassFactory<SubEventCollection>::getClassObject},
    {CLSID_ReceiveFibersBoxInformation, "Rera.TraceStore.ReceiveFibersBoxInformation.1", "Rera.TraceStore.ReceiveFibersBoxInformation",
        "RERA TraceStore ReceiveFibersBoxInformation Class", "Both", true, &ClassFactory<ReceiveFibersBoxInformation>::getClassObject},
    {CLSID_ReceiveFibersBoxPortIdentificationParameters, "Rera.TraceStore.ReceiveFibersBoxPortIdentificationParameters.1", "Rera.TraceStore.ReceiveFibersBoxPortIdentificationParameters",
        "RERA TraceStore ReceiveFibersBoxPortIdentificationParameters Class", "Both", true, &ClassFactory<ReceiveFibersBoxPortIdentificationParameters>::getClassObject},
    {CLSID_ReceiveFibersBoxWavelengthInfo, "Rera.TraceStore.ReceiveFibersBoxWavelengthInfo.1", "Rera.TraceStore.ReceiveFibersBoxWavelengthInfo",
        "RERA TraceStore ReceiveFibersBoxWavelengthInfo Class", "Both", true, &ClassFactory<ReceiveFibersBoxWavelengthInfo>::getClassObject},
    {CLSID_ReceiveFibersBoxWavelengthInfoCollection, "Rera.TraceStore.ReceiveFibersBoxWavelengthInfoCollection.1", "Rera.TraceStore.ReceiveFibersBoxWavelengthInfoCollection",
        "RERA TraceStore ReceiveFibersBoxWavelengthInfoCollection Class", "Both", true, &ClassFactory<ReceiveFibersBoxWavelengthInfoCollection>::getClassObject},
    {CLSID_ReceiveFibersBoxPort, "Rera.TraceStore.ReceiveFibersBoxPort.1", "Rera.TraceStore.ReceiveFibersBoxPort",
        "RERA TraceStore ReceiveFibersBoxPort Class", "Both", true, &ClassFactory<ReceiveFibersBoxPort>::getClassObject},
    {CLSID_ReceiveFibersBoxPortCollection, "Rera.TraceStore.ReceiveFibersBoxPortCollection.1", "Rera.TraceStore.ReceiveFibersBoxPortCollection",
        "RERA TraceStore ReceiveFibersBoxPortCollection Class", "Both", true, &ClassFactory<ReceiveFibersBoxPortCollection>::getClassObject},
    {CLSID_PhysicalEvent, "Rera.TraceStore.PhysicalEvent.1", "Rera.TraceStore.PhysicalEvent",
        "RERA TraceStore PhysicalEvent Class", "Both", false, &ClassFactory<PhysicalEvent>::getClassObject},
    {CLSID_FiberSection, "Rera.TraceStore.FiberSection.1", "Rera.TraceStore.FiberSection",
        "RERA TraceStore FiberSection Class", "Both", false, &ClassFactory<FiberSection>::getClassObject},
    {CLSID_EventCollection, "Rera.TraceStore.EventCollection.1", "Rera.TraceStore.EventCollection",
        "RERA TraceStore EventCollection Class", "Both", false, &ClassFactory<EventCollection>::getClassObject},
    {CLSID_AcquisitionData, "Rera.TraceStore.AcquisitionData.1", "Rera.TraceStore.AcquisitionData",
        "RERA TraceStore AcquisitionData Class", "Both", false, &ClassFactory<AcquisitionData>::getClassObject},
    {CLSID_AcquisitionDataCollection, "Rera.TraceStore.AcquisitionDataCollection.1",
        "Rera.TraceStore.AcquisitionDataCollection", "RERA TraceStore AcquisitionDataCollection Class", "Both", false,
        &ClassFactory<AcquisitionDataCollection>::getClassObject},
    {CLSID_AdcPatch, "Rera.TraceStore.AdcPatch.1", "Rera.TraceStore.AdcPatch", "RERA TraceStore AdcPatch Class", "Both",
        true, &ClassFactory<AdcPatch>::getClassObject},
    {CLSID_MinimumRecoveryTime, "Rera.TraceStore.MinimumRecoveryTime.1", "Rera.TraceStore.MinimumRecoveryTime",
        "RERA TraceStore MinimumRecoveryTime Class", "Both", true, &ClassFactory<MinimumRecoveryTime>::getClassObject},
    {CLSID_MinimumRecoveryTimeCollection, "Rera.TraceStore.MinimumRecoveryTimeCollection.1",
        "Rera.TraceStore.MinimumRecoveryTimeCollection", "RERA TraceStore MinimumRecoveryTimeCollection Class", "Both",
        true, &ClassFactory<MinimumRecoveryTimeCollection>::getClassObject},
};

// The 1 and 0 are the major and minor version and have to agree with the "1.0" in the description,
// and both with the type library that LIBID_TraceStore identifies. The entry is an object at
// namespace scope because its address is handed to the exports below and must stay valid as long
// as the server is loaded.
const server::TypeLibEntry kTypeLib{LIBID_TraceStore, 1, 0, "RERA TraceStore 1.0 Type Library"};

} // namespace

// Joins the two tables above with the server's module object to make the entry points. The class
// table is passed without a count, so a new row in kClasses needs no change here. The line stands
// outside the unnamed namespace, since COM finds an in-process server's entry points by their
// exported names; this is also why serverModule is written with its namespace.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, trace_store::serverModule())
