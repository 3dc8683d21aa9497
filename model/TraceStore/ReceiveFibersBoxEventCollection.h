#pragma once
// The reference events of one port and wavelength of a receive-fibres box, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxEventCollection
    : public DataList<ReceiveFibersBoxEventCollection, IReceiveFibersBoxEventCollection,
          IReceiveFibersBoxEventCollection, IReceiveFibersBoxEvent> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEventCollection;
    static constexpr const char16_t* kItemPrefix = u"Item";
    using Interfaces =
        DataInterfaces<IReceiveFibersBoxEventCollection, Entry<IDispatch, IReceiveFibersBoxEventCollection>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxEventCollection>;
};

} // namespace trace_store
