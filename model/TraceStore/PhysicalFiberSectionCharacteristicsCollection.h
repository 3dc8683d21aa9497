#pragma once
// The fibre-section characteristics of a trace, in the order they were added.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class PhysicalFiberSectionCharacteristicsCollection
    : public DataList<PhysicalFiberSectionCharacteristicsCollection, IPhysicalFiberSectionCharacteristicsCollection,
          _IPhysicalFiberSectionCharacteristicsCollection, IPhysicalFiberSectionCharacteristics> {
public:
    static constexpr CLSID kClsid = CLSID_PhysicalFiberSectionCharacteristicsCollection;
    static constexpr const char16_t* kItemPrefix = u"Section";
    using Interfaces = DataInterfaces<IPhysicalFiberSectionCharacteristicsCollection,
        _IPhysicalFiberSectionCharacteristicsCollection, Entry<IDispatch, _IPhysicalFiberSectionCharacteristicsCollection>>;
    using ErrorInterfaces = InterfaceList<_IPhysicalFiberSectionCharacteristicsCollection,
        IPhysicalFiberSectionCharacteristicsCollection>;

    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
