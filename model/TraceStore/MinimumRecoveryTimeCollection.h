#pragma once
// The minimum-recovery-time points of one acquisition record, in the order they were added. Its
// one dual interface is also the list's own.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class MinimumRecoveryTimeCollection
    : public DataList<MinimumRecoveryTimeCollection, IMinimumRecoveryTimeCollection, IMinimumRecoveryTimeCollection,
          IMinimumRecoveryTime> {
public:
    static constexpr CLSID kClsid = CLSID_MinimumRecoveryTimeCollection;
    static constexpr const char16_t* kItemPrefix = u"MinimumRecoveryTime";
    using Interfaces = DataInterfaces<IMinimumRecoveryTimeCollection, Entry<IDispatch, IMinimumRecoveryTimeCollection>>;
    using ErrorInterfaces = InterfaceList<IMinimumRecoveryTimeCollection>;

    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
};

} // namespace trace_store
