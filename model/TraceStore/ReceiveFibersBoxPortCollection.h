#pragma once
// The ports of a receive-fibres box, in the order they were added; identifiers are not looked at.

#include "model/TraceStore/DualList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxPortCollection
    : public DualList<ReceiveFibersBoxPortCollection, IReceiveFibersBoxPortCollection, IReceiveFibersBoxPort> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxPortCollection;
};

} // namespace trace_store
