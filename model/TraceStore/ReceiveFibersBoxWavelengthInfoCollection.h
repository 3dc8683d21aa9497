/*
 * Declares the list of wavelength records by giving the DataList template its interfaces, class id
 * and item prefix; the list's behaviour comes from that base.
 */
#pragma once
// The wavelength informations of a receive-fibres box, in order.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

// The class passes itself as the first template argument, which lets the base read the constants
// and interface lists below by name, so those names have to stay.
class ReceiveFibersBoxWavelengthInfoCollection
    : public DataList<ReceiveFibersBoxWavelengthInfoCollection, IReceiveFibersBoxWavelengthInfoCollection,
          IReceiveFibersBoxWavelengthInfoCollection, IReceiveFibersBoxWavelengthInfo> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxWavelengthInfoCollection;
    static constexpr const char16_t* kItemPrefix = u"Item";
    using Interfaces = DataInterfaces<IReceiveFibersBoxWavelengthInfoCollection,
        Entry<IDispatch, IReceiveFibersBoxWavelengthInfoCollection>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxWavelengthInfoCollection>;
};

} // namespace trace_store
