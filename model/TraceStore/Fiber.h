/*
 * Each property is a row in kFields plus a short getter and setter that pass the row's index to
 * helpers inherited from DataObject; no value sits in a member of this class. IFiber, IBinaryBlock
 * and IMobileData take typed arguments, while automation callers come in through _IFiber, with
 * IDispatch and VARIANT forms for the trace list and the byte block. The interface id handed to a
 * helper is the one its errors are reported under.
 */
#pragma once
// One fibre of the cable: its identification texts, codes, byte block and trace list.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

// Overloads with one name, such as the two get_Traces, are told apart by parameter type alone and
// work on the same field.
class Fiber : public DataObject<Fiber>, public IFiber, public IBinaryBlock, public IMobileData, public DispatchImpl<_IFiber> {
public:
    static constexpr CLSID kClsid = CLSID_Fiber;
    // A field added to the stream later needs a higher number here and that number as its
    // firstVersion, in the way FiberSection does it.
    static constexpr DWORD kStreamVersion = 1;
    // The enumerators are indexes into kFields: kTraces is 0 and kPortNumber is 14. Insert, drop
    // or move a name only together with its row, or the accessors from that point on reach the
    // wrong field.
    enum Field : size_t {
        kTraces, kType, kColor, kIdentifier, kRibbon, kCable, kCableManufacturer, kFiberCode, kOrigin,
        kLocationA, kLocationB, kBinaryBlock, kIpid1, kIpid2, kPortNumber,
    };
    // A new fibre starts with FiberB as its code, Rera as its origin and -1 as its port, so a port
    // set to 0 differs from one that was not set.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Traces", .kind = FieldKind::Child, .childInterface = &IID_ITraceCollection},
        {.name = u"Type", .kind = FieldKind::String},
        {.name = u"Color", .kind = FieldKind::String},
        {.name = u"Identifier", .kind = FieldKind::String},
        {.name = u"Ribbon", .kind = FieldKind::String},
        {.name = u"Cable", .kind = FieldKind::String},
        {.name = u"CableManufacturer", .kind = FieldKind::String},
        {.name = u"FiberCode", .kind = FieldKind::Int32, .intDefault = FiberB},
        {.name = u"Origin", .kind = FieldKind::Int32, .intDefault = Rera},
        {.name = u"LocationA", .kind = FieldKind::String},
        {.name = u"LocationB", .kind = FieldKind::String},
        {.name = u"BinaryBlock", .kind = FieldKind::ByteBlock},
        {.name = u"Ipid1", .kind = FieldKind::String},
        {.name = u"Ipid2", .kind = FieldKind::String},
        {.name = u"PortNumber", .kind = FieldKind::Int32, .intDefault = -1},
    };
    using Interfaces = DataInterfaces<IFiber, IBinaryBlock, IMobileData, _IFiber, Entry<IDispatch, _IFiber>>;
    using ErrorInterfaces = InterfaceList<_IFiber, IBinaryBlock, IMobileData, IFiber>;

    HRESULT get_Traces(ITraceCollection** value) override { return getChild(IID_IFiber, kTraces, value); }
    HRESULT put_Traces(ITraceCollection* value) override { return putChild(IID_IFiber, kTraces, value); }
    // Reports under _IFiber, where the typed getter reports under IFiber.
    HRESULT get_Traces(IDispatch** value) override;
    // The object goes into the same slot as with the typed put; the row's childInterface names the
    // interface expected of it.
    HRESULT put_Traces(IDispatch* value) override { return putChild(IID_IFiber, kTraces, value); }
    HRESULT get_Type(BSTR* value) override { return getString(IID_IFiber, kType, value); }
    HRESULT put_Type(BSTR value) override { return putString(IID_IFiber, kType, value); }
    HRESULT get_Color(BSTR* value) override { return getString(IID_IFiber, kColor, value); }
    HRESULT put_Color(BSTR value) override { return putString(IID_IFiber, kColor, value); }
    HRESULT get_Identifier(BSTR* value) override { return getString(IID_IFiber, kIdentifier, value); }
    HRESULT put_Identifier(BSTR value) override { return putString(IID_IFiber, kIdentifier, value); }
    HRESULT get_Ribbon(BSTR* value) override { return getString(IID_IFiber, kRibbon, value); }
    HRESULT put_Ribbon(BSTR value) override { return putString(IID_IFiber, kRibbon, value); }
    HRESULT get_Cable(BSTR* value) override { return getString(IID_IFiber, kCable, value); }
    HRESULT put_Cable(BSTR value) override { return putString(IID_IFiber, kCable, value); }
    HRESULT get_CableManufacturer(BSTR* value) override { return getString(IID_IFiber, kCableManufacturer, value); }
    HRESULT put_CableManufacturer(BSTR value) override { return putString(IID_IFiber, kCableManufacturer, value); }
    HRESULT get_FiberCode(EFiberCode* value) override { return getInt32(IID_IFiber, kFiberCode, value); }
    // Integer setters pass no interface id, unlike the text setters. The enum value goes on as
    // given, with no range check at this level.
    HRESULT put_FiberCode(EFiberCode value) override { return putInt32(kFiberCode, value); }
    HRESULT get_Origin(EOrigin* value) override { return getInt32(IID_IFiber, kOrigin, value); }
    HRESULT put_Origin(EOrigin value) override { return putInt32(kOrigin, value); }
    HRESULT get_LocationA(BSTR* value) override { return getString(IID_IFiber, kLocationA, value); }
    HRESULT put_LocationA(BSTR value) override { return putString(IID_IFiber, kLocationA, value); }
    HRESULT get_LocationB(BSTR* value) override { return getString(IID_IFiber, kLocationB, value); }
    HRESULT put_LocationB(BSTR value) override { return putString(IID_IFiber, kLocationB, value); }

    // The block has two ways in to one field: a SAFEARRAY, reported under IBinaryBlock, and a
    // VARIANT for automation callers, reported under _IFiber. What is put through one is read
    // through the other.
    HRESULT get_BinaryBlock(SAFEARRAY** value) override { return getBlock(IID_IBinaryBlock, kBinaryBlock, value); }
    HRESULT put_BinaryBlock(SAFEARRAY* value) override { return putBlock(IID_IBinaryBlock, kBinaryBlock, value); }
    HRESULT get_BinaryBlock(VARIANT* value) override { return getBlockVariant(IID__IFiber, kBinaryBlock, value); }
    HRESULT put_BinaryBlock(VARIANT value) override { return putBlockVariant(IID__IFiber, kBinaryBlock, value); }

    // The next three properties belong to IMobileData, so their errors carry its id although the
    // values share the table with the IFiber ones.
    HRESULT get_Ipid1(BSTR* value) override { return getString(IID_IMobileData, kIpid1, value); }
    HRESULT put_Ipid1(BSTR value) override { return putString(IID_IMobileData, kIpid1, value); }
    HRESULT get_Ipid2(BSTR* value) override { return getString(IID_IMobileData, kIpid2, value); }
    HRESULT put_Ipid2(BSTR value) override { return putString(IID_IMobileData, kIpid2, value); }
    // Gives the default of -1 as long as no port has been set.
    HRESULT get_PortNumber(LONG* value) override { return getInt32(IID_IMobileData, kPortNumber, value); }
    HRESULT put_PortNumber(LONG value) override { return putInt32(kPortNumber, value); }
};

} // namespace trace_store
