/*
 * Exposes the conditions and the wavelength list as COM properties over one field table. A getter
 * names the interface and a Field constant and leaves the work to the DataObject helper for that
 * kind of value. The conditions are plain stored values: nothing here applies them to a trace or
 * compares one with another. The list is fetched as an object and edited through its own
 * interface.
 */
#pragma once
// The box-wide conditions of the far-end port identification (dynamic range, range and pulse
// windows, duration) and the box's fibre values per wavelength. Its puts do not count as changes.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class ReceiveFibersBoxPortIdentificationParameters
    : public DataObject<ReceiveFibersBoxPortIdentificationParameters>,
      public DispatchImpl<IReceiveFibersBoxPortIdentificationParameters> {
public:
    static constexpr CLSID kClsid = CLSID_ReceiveFibersBoxPortIdentificationParameters;
    static constexpr DWORD kStreamVersion = 1;
    // The order is that of the rows in kFields, and a constant has to match its row in kind as
    // well as in place: kMinDuration is 3, the fourth row, and the only Int32 among doubles. A
    // field inserted before it shifts the later constants and needs its row at the same point.
    enum Field : size_t { kMinDynamicRange, kMinRange, kMaxRange, kMinDuration, kMinPulse, kMaxPulse, kWavelengthInfoList };
    // The list is the object's own, created with it.
    static constexpr FieldDesc kFields[] = {
        {.name = u"MinDynamicRange", .kind = FieldKind::Double},
        {.name = u"MinRange", .kind = FieldKind::Double},
        {.name = u"MaxRange", .kind = FieldKind::Double},
        {.name = u"MinDuration", .kind = FieldKind::Int32},
        {.name = u"MinPulse", .kind = FieldKind::Double},
        {.name = u"MaxPulse", .kind = FieldKind::Double},
        {.name = u"WavelengthInfoList", .kind = FieldKind::FixedChild,
            .childInterface = &IID_IReceiveFibersBoxWavelengthInfoCollection,
            .childClass = &CLSID_ReceiveFibersBoxWavelengthInfoCollection},
    };
    using Interfaces = DataInterfaces<IReceiveFibersBoxPortIdentificationParameters,
        Entry<IDispatch, IReceiveFibersBoxPortIdentificationParameters>>;
    using ErrorInterfaces = InterfaceList<IReceiveFibersBoxPortIdentificationParameters>;

    HRESULT get_MinDynamicRange(double* value) override { return getDouble(kIid, kMinDynamicRange, value); }
    HRESULT put_MinDynamicRange(double value) override { return putUncounted(kMinDynamicRange, value); }
    // The two ends of the range are separate fields, as are those of the pulse window, so a client
    // can set them in either order; a reader that needs the minimum below the maximum has to check
    // that itself.
    HRESULT get_MinRange(double* value) override { return getDouble(kIid, kMinRange, value); }
    HRESULT put_MinRange(double value) override { return putUncounted(kMinRange, value); }
    HRESULT get_MaxRange(double* value) override { return getDouble(kIid, kMaxRange, value); }
    HRESULT put_MaxRange(double value) override { return putUncounted(kMaxRange, value); }
    // Uses getInt32 because the row is an Int32; the neighbouring getters use getDouble.
    HRESULT get_MinDuration(LONG* value) override { return getInt32(kIid, kMinDuration, value); }
    HRESULT put_MinDuration(LONG value) override { return putUncounted(kMinDuration, value); }
    HRESULT get_MinPulse(double* value) override { return getDouble(kIid, kMinPulse, value); }
    HRESULT put_MinPulse(double value) override { return putUncounted(kMinPulse, value); }
    HRESULT get_MaxPulse(double* value) override { return getDouble(kIid, kMaxPulse, value); }
    HRESULT put_MaxPulse(double value) override { return putUncounted(kMaxPulse, value); }
    // Gives out the list held in the last slot. With no put beside it, a client can change the
    // content of the list but not exchange the list.
    HRESULT get_WavelengthInfoList(IReceiveFibersBoxWavelengthInfoCollection** value) override
    {
        return getChild(kIid, kWavelengthInfoList, value);
    }

private:
    // The interface that the getters pass to the DataObject helpers, kept in one place under a
    // short name.
    static constexpr const IID& kIid = IID_IReceiveFibersBoxPortIdentificationParameters;
};

} // namespace trace_store
