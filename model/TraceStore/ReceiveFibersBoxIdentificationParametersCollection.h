#pragma once
// The identification parameters of one port of a receive-fibres box, one entry per wavelength.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxIdentificationParametersCollection
    : public DataList<ReceiveFibersBoxIdentificationParametersCollection,
          IReceiveFibersBoxIdentificationParametersCollection, IReceiveFibersBoxIdentificationParametersCollection,
          IReceiveFibersBoxIdentificationParameters> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxIdentificationParametersCollection;
    static constexpr const char16_t* kItemPrefix = u"Item";
    using Interfaces = DataInterfaces<IReceiveFibersBoxIdentificationParametersCollection,
        Entry<IDispatch, IReceiveFibersBoxIdentificationParametersCollection>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxIdentificationParametersCollection>;

    // The first entry within half a nanometre of `wavelength` (metres), else null.
    HRESULT FindIdentificationParameters(double wavelength, IReceiveFibersBoxIdentificationParameters** out) override;
};

} // namespace trace_store
