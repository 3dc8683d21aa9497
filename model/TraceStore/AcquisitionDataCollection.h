#pragma once
// The acquisition records of one single-pulse trace, one per gain mode that took part, in the
// order the module added them.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class AcquisitionDataCollection : public DataList<AcquisitionDataCollection, IAcquisitionDataCollection,
                                      _IAcquisitionDataCollection, IAcquisitionData> {
public:
    static constexpr CLSID kClsid = CLSID_AcquisitionDataCollection;
    static constexpr const char16_t* kItemPrefix = u"AcquisitionData";
    using Interfaces = DataInterfaces<IAcquisitionDataCollection, _IAcquisitionDataCollection,
        Entry<IDispatch, _IAcquisitionDataCollection>>;
    using ErrorInterfaces = InterfaceList<_IAcquisitionDataCollection, IAcquisitionDataCollection>;

    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
    HRESULT FindAcquisitionData(EGainMode mode, IAcquisitionData** value) override;
    HRESULT FindAcquisitionData(EGainMode mode, IDispatch** value) override;
};

} // namespace trace_store
