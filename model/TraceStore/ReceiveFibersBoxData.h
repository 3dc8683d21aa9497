#pragma once
// The root of a receive-fibres box's reference description: the box's model information, its
// port-identification parameters and its ports, created with the root. The root carries no
// values of its own and counts no change; it is dirty when a child is.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxData : public DataObject<ReceiveFibersBoxData>, public DispatchImpl<IReceiveFibersBoxData> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxData;
    static constexpr DWORD kStreamVersion = 1;
    enum Field : size_t { kModelInformation, kPortIdentificationParameters, kPortList };
    // Each child's image follows the root's header unannounced.
    static constexpr FieldDesc kFields[] = {
        {.name = u"Information", .kind = FieldKind::FixedChild, .childInterface = &IID_IReceiveFibersBoxInformation,
            .childClass = &CLSID_ReceiveFibersBoxInformation},
        {.name = u"PortIdentificationParameters", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IReceiveFibersBoxPortIdentificationParameters,
            .childClass = &CLSID_ReceiveFibersBoxPortIdentificationParameters},
        {.name = u"PortList", .kind = FieldKind::FixedChild, .childInterface = &IID_IReceiveFibersBoxPortCollection,
            .childClass = &CLSID_ReceiveFibersBoxPortCollection},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxData, Entry<IDispatch, IReceiveFibersBoxData>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxData>;

    HRESULT get_ModelInformation(IReceiveFibersBoxInformation** value) override
    {
        return getChild(kInterface, kModelInformation, value);
    }
    HRESULT get_PortIdentificationParameters(IReceiveFibersBoxPortIdentificationParameters** value) override
    {
        return getChild(kInterface, kPortIdentificationParameters, value);
    }
    HRESULT get_PortList(IReceiveFibersBoxPortCollection** value) override { return getChild(kInterface, kPortList, value); }

private:
    static constexpr const IID& kInterface = IID_IReceiveFibersBoxData;
};

} // namespace trace_store
