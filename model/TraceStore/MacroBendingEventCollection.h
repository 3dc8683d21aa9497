#pragma once
// The macro-bend table of one analysis, in the order the bends were found.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class MacroBendingEventCollection
    : public DataList<MacroBendingEventCollection, IMacroBendingEventCollection, _IMacroBendingEventCollection,
          IMacroBendingEvent> {
public:
    static constexpr CLSID kClsid = CLSID_MacroBendingEventCollection;
    static constexpr const char16_t* kItemPrefix = u"MacroBendingEvent";
    using Interfaces = DataInterfaces<IMacroBendingEventCollection, _IMacroBendingEventCollection,
        Entry<IDispatch, _IMacroBendingEventCollection>>;
    using ErrorInterfaces = InterfaceList<_IMacroBendingEventCollection, IMacroBendingEventCollection>;
};

} // namespace trace_store
