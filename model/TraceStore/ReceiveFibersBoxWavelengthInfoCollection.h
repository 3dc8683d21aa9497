#pragma once
// The wavelength informations of a receive-fibres box, in order.

#include "model/TraceStore/DualList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class ReceiveFibersBoxWavelengthInfoCollection
    : public DualList<ReceiveFibersBoxWavelengthInfoCollection, IReceiveFibersBoxWavelengthInfoCollection,
          IReceiveFibersBoxWavelengthInfo> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxWavelengthInfoCollection;
};

} // namespace trace_store
