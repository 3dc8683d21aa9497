#pragma once
// The ports of a receive-fibres box, in the order they were added; identifiers are not looked at.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxPortCollection
    : public DataList<ReceiveFibersBoxPortCollection, IReceiveFibersBoxPortCollection,
          IReceiveFibersBoxPortCollection, IReceiveFibersBoxPort> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxPortCollection;
    static constexpr const char16_t* kItemPrefix = u"Item";
    using Interfaces =
        DataInterfaces<IReceiveFibersBoxPortCollection, Entry<IDispatch, IReceiveFibersBoxPortCollection>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxPortCollection>;
};

} // namespace trace_store
