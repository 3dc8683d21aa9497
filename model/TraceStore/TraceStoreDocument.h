/*
 * Maps the properties of the root object onto five stored fields and leaves the storage itself to
 * DataObject. An accessor passes a Field value that picks the field and an interface id, and holds
 * no state of its own. One field can be reached through a typed overload and through one that
 * takes IDispatch or VARIANT, so both views work on the same stored value.
 */
#pragma once
// The root document: the fibres, the bidirectional fibre pairs, a byte block for its clients,
// the version of the data and the software version that saved it.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class TraceStoreDocument : public DataObject<TraceStoreDocument>, public ITraceStore, public IBinaryBlock,
                           public DispatchImpl<_ITraceStore> {
public:
    static constexpr CLSID kClsid = CLSID_TraceStore;
    static constexpr DWORD kStreamVersion = 1;
    // The enumerators stand in the order of the rows of kFields: kVersion is 3 and the Version row
    // is the fourth. A field added to one has to be added at the same place in the other.
    enum Field : size_t { kFibers, kBidirectionalFibers, kBinaryBlock, kVersion, kSaveSoftwareVersion };
    // The default of 1 belongs to the Version field, a value of the document; it is separate from
    // kStreamVersion, which is also 1.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Fibers", .kind = FieldKind::Child, .childInterface = &IID_IFiberCollection},
        {.name = u"BidirectionalFibers", .kind = FieldKind::Child, .childInterface = &IID_IBidirectionalFiberCollection},
        {.name = u"BinaryBlock", .kind = FieldKind::ByteBlock},
        {.name = u"Version", .kind = FieldKind::Int32, .intDefault = 1},
        {.name = u"SaveSoftwareVersion", .kind = FieldKind::String},
    };
    using Interfaces = DataInterfaces<ITraceStore, IBinaryBlock, _ITraceStore, Entry<IDispatch, _ITraceStore>>;
    using ErrorInterfaces = InterfaceList<_ITraceStore, IBinaryBlock, ITraceStore>;

    HRESULT get_Fibers(IFiberCollection** value) override { return getChild(IID_ITraceStore, kFibers, value); }
    HRESULT put_Fibers(IFiberCollection* value) override { return putChild(IID_ITraceStore, kFibers, value); }
    HRESULT get_Fibers(IDispatch** value) override;
    // Shares the putChild path of the typed setter and passes IID_ITraceStore as that one does,
    // while the IDispatch getter passes IID__ITraceStore.
    HRESULT put_Fibers(IDispatch* value) override { return putChild(IID_ITraceStore, kFibers, value); }
    HRESULT get_BidirectionalFibers(IBidirectionalFiberCollection** value) override
    {
        return getChild(IID_ITraceStore, kBidirectionalFibers, value);
    }
    HRESULT put_BidirectionalFibers(IBidirectionalFiberCollection* value) override
    {
        return putChild(IID_ITraceStore, kBidirectionalFibers, value);
    }
    HRESULT get_BidirectionalFibers(IDispatch** value) override;
    HRESULT put_BidirectionalFibers(IDispatch* value) override
    {
        return putChild(IID_ITraceStore, kBidirectionalFibers, value);
    }
    // Version has a getter but no setter among these accessors, unlike the other four fields.
    HRESULT get_Version(LONG* value) override { return getInt32(IID_ITraceStore, kVersion, value); }
    HRESULT get_SaveSoftwareVersion(BSTR* value) override { return getString(IID_ITraceStore, kSaveSoftwareVersion, value); }
    HRESULT put_SaveSoftwareVersion(BSTR value) override { return putString(IID_ITraceStore, kSaveSoftwareVersion, value); }

    HRESULT get_BinaryBlock(SAFEARRAY** value) override { return getBlock(IID_IBinaryBlock, kBinaryBlock, value); }
    HRESULT put_BinaryBlock(SAFEARRAY* value) override { return putBlock(IID_IBinaryBlock, kBinaryBlock, value); }
    HRESULT get_BinaryBlock(VARIANT* value) override { return getBlockVariant(IID__ITraceStore, kBinaryBlock, value); }
    HRESULT put_BinaryBlock(VARIANT value) override { return putBlockVariant(IID__ITraceStore, kBinaryBlock, value); }
};

} // namespace trace_store
