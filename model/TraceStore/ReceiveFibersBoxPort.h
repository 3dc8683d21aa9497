#pragma once
// One port of a receive-fibres box: its identifier, the length of fibre behind it with a
// tolerance, and the identification parameters by which the far end recognises it. Its puts do
// not count as changes; the port is dirty when its list is.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxPort
    : public DataObject<ReceiveFibersBoxPort>,
      public DispatchImpl<IReceiveFibersBoxPort> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxPort;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kIdentifier, kTotalLength, kTotalLengthTolerance, kIdentificationParametersList };
    // Lengths in metres. The list is the port's own, created with it.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Identifier", .kind = FieldKind::Int32},
        {.name = u"TotalLength", .kind = FieldKind::Double},
        {.name = u"TotalLengthTolerance", .kind = FieldKind::Double},
        {.name = u"IdentificationParametersList", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IReceiveFibersBoxIdentificationParametersCollection,
            .childClass = &CLSID_ReceiveFibersBoxIdentificationParametersCollection},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxPort, Entry<IDispatch, IReceiveFibersBoxPort>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxPort>;

    HRESULT get_Identifier(LONG* value) override { return getInt32(IID_IReceiveFibersBoxPort, kIdentifier, value); }
    HRESULT put_Identifier(LONG value) override { return putUncounted(kIdentifier, value); }
    HRESULT get_TotalLength(double* value) override { return getDouble(IID_IReceiveFibersBoxPort, kTotalLength, value); }
    HRESULT put_TotalLength(double value) override { return putUncounted(kTotalLength, value); }
    HRESULT get_TotalLengthTolerance(double* value) override
    {
        return getDouble(IID_IReceiveFibersBoxPort, kTotalLengthTolerance, value);
    }
    HRESULT put_TotalLengthTolerance(double value) override { return putUncounted(kTotalLengthTolerance, value); }
    HRESULT get_IdentificationParametersList(IReceiveFibersBoxIdentificationParametersCollection** value) override
    {
        return getChild(IID_IReceiveFibersBoxPort, kIdentificationParametersList, value);
    }
};

} // namespace trace_store
