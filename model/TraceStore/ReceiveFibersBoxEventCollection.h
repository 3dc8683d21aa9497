#pragma once
// The reference events of one port and wavelength of a receive-fibres box, in order.

#include "model/TraceStore/DualList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxEventCollection
    : public DualList<ReceiveFibersBoxEventCollection, IReceiveFibersBoxEventCollection, IReceiveFibersBoxEvent> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxEventCollection;
};

} // namespace trace_store
