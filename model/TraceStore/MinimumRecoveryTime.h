/*
 * Holds two doubles in the inherited field table. IMinimumRecoveryTime is itself the dispatch
 * interface here, so one pair of accessors per property serves custom and automation callers
 * alike.
 */
#pragma once
// One point of a module's minimum-recovery-time data: for a peak-to-RBS level (DUVE dB) the
// shortest time (s) the receiver needs to recover.

#include "model/TraceStore/DataObject.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/dispatch/DispatchImpl.h"

namespace trace_store {

class MinimumRecoveryTime : public DataObject<MinimumRecoveryTime>, public DispatchImpl<IMinimumRecoveryTime> {
public:
    static constexpr CLSID kClsid = CLSID_MinimumRecoveryTime;
    static constexpr DWORD kStreamVersion = 1;
    // Indexes into kFields, so the order must match the rows.
    enum Field : size_t { kPeakToRbs, kMinimumRecoveryTime };
    static constexpr FieldDesc kFields[] = {
        {.name = u"PeakToRbs", .kind = FieldKind::Double},
        {.name = u"MinimumRecoveryTime", .kind = FieldKind::Double},
    };
    using Interfaces = DataInterfaces<IMinimumRecoveryTime, Entry<IDispatch, IMinimumRecoveryTime>>;
    using ErrorInterfaces = InterfaceList<IMinimumRecoveryTime>;

    HRESULT get_PeakToRbs(double* value) override { return getDouble(IID_IMinimumRecoveryTime, kPeakToRbs, value); }
    // The two values are put one at a time; between the calls a point can pair a new level with
    // the old time. Neither setter compares its value with the other one.
    HRESULT put_PeakToRbs(double value) override { return putDouble(kPeakToRbs, value); }
    HRESULT get_MinimumRecoveryTime(double* value) override
    {
        return getDouble(IID_IMinimumRecoveryTime, kMinimumRecoveryTime, value);
    }
    HRESULT put_MinimumRecoveryTime(double value) override { return putDouble(kMinimumRecoveryTime, value); }
};

} // namespace trace_store
