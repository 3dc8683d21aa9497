#pragma once
// The identification parameters of one port of a receive-fibres box, one entry per wavelength.

#include "model/TraceStore/DualList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxIdentificationParametersCollection
    : public DualList<ReceiveFibersBoxIdentificationParametersCollection,
          IReceiveFibersBoxIdentificationParametersCollection, IReceiveFibersBoxIdentificationParameters> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxIdentificationParametersCollection;

    // The first entry within half a nanometre of `wavelength` (metres), else null.
    HRESULT FindIdentificationParameters(double wavelength, IReceiveFibersBoxIdentificationParameters** out) override;
};

} // namespace trace_store
