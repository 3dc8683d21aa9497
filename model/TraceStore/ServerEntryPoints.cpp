// The class table of the server and its four entry points. A class is listed here once it is
// built; registration writes exactly the listed classes.

#include "model/TraceStore/Fiber.h"
#include "model/TraceStore/FiberCollection.h"
#include "model/TraceStore/JobInformation.h"
#include "model/TraceStore/PhysicalFiberSectionCharacteristics.h"
#include "model/TraceStore/PhysicalFiberSectionCharacteristicsCollection.h"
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
};

const server::TypeLibEntry kTypeLib{LIBID_TraceStore, 1, 0, "RERA TraceStore 1.0 Type Library"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, trace_store::serverModule())
