#pragma once
// The merged event table of a bidirectional trace.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

// Its entries are bidirectional physical events and fibre sections, kept in the order the
// analysis added them.
class BidirectionalEventCollection
    : public DataList<BidirectionalEventCollection, IBidirectionalEventCollection, _IBidirectionalEventCollection,
          IBidirectionalEvent> {
public:
    static constexpr CLSID kClsid = CLSID_BidirectionalEventCollection;
    static constexpr const char16_t* kItemPrefix = u"Event";
    using Interfaces = DataInterfaces<IBidirectionalEventCollection, _IBidirectionalEventCollection,
        Entry<IDispatch, _IBidirectionalEventCollection>>;
    using ErrorInterfaces = InterfaceList<_IBidirectionalEventCollection, IBidirectionalEventCollection>;
};

} // namespace trace_store
