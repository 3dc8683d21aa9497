#pragma once
// The minimum-recovery-time points of one acquisition record, in the order they were added.
// Its one dual interface is also the list's own, so it is built beside DataList rather than on
// it; it persists like every list, with its items written into a bag as VT_DISPATCH.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

#include <vector>

namespace trace_store {

class MinimumRecoveryTimeCollection : public DataObject<MinimumRecoveryTimeCollection>,
                                      public DispatchImpl<IMinimumRecoveryTimeCollection> {
public:
    static constexpr CLSID kClsid = CLSID_MinimumRecoveryTimeCollection;
    static constexpr DWORD kStreamVersion = 1;
    static constexpr FieldTable kFields{};
    using Interfaces = DataInterfaces<IMinimumRecoveryTimeCollection, Entry<IDispatch, IMinimumRecoveryTimeCollection>>;
    using ErrorInterfaces = InterfaceList<IMinimumRecoveryTimeCollection>;

    HRESULT get_Item(LONG index, IMinimumRecoveryTime** value) override;
    HRESULT get__NewEnum(IUnknown** value) override;
    HRESULT get_Count(LONG* value) override;
    HRESULT Add(IMinimumRecoveryTime* item) override;
    HRESULT RemoveAt(LONG index) override;
    HRESULT Clear() override;

    void loadStream(StreamReader& in, DWORD version);
    void saveStream(StreamWriter& out, BOOL clearDirty);
    void loadBag(IPropertyBag* bag, IErrorLog* log);
    void saveBag(IPropertyBag* bag);
    bool childrenDirty();

private:
    static constexpr const IID& kInterface = IID_IMinimumRecoveryTimeCollection;

    // E_INVALIDARG outside the list.
    void checkIndex(LONG index) const;

    // Each slot holds the item's IMinimumRecoveryTime, or nothing after a partial load.
    std::vector<ComPtr<IUnknown>> m_items;
};

} // namespace trace_store
