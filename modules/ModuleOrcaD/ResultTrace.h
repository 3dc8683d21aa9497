#pragma once
// The conversion between the engine's trace records and the trace data objects that clients hold:
// a trace with its raw samples and scalars, and one acquisition-data object per gain-mode record.
// Every failing call raises its code with the interface used; a missing required interface
// raises E_POINTER.

#include "modules/ModuleOrcaD/engine/CTraceData.h"
#include "model/TraceStore/TraceStore.h"

namespace module_orcad {

void WriteTraceObject(const CTraceData& traceData, ISinglePulseTrace* trace, bool withArrays);
// The trace must be given (E_POINTER otherwise); its records replace those of traceData.
void ReadTraceObject(ISinglePulseTrace* trace, CTraceData& traceData);
void WriteAcquisitionData(const CAcquisitionData& record, IAcquisitionData* object, bool withArrays);
void ReadAcquisitionData(IAcquisitionData* object, CAcquisitionData& record);

// A new data object of a TraceStore class, asked for I; a failed creation raises its code.
ComPtr<IUnknown> Create(REFCLSID clsid, REFIID iid);
template <class I>
ComPtr<I> createDataObject(REFCLSID clsid)
{
    auto object = Create(clsid, uuidof<I>());
    return ComPtr<I>(static_cast<I*>(object.get()));
}

} // namespace module_orcad
