/*
 * Finds the record of one gain mode by a linear scan through the list, reading the mode back from
 * each record. The IDispatch overload runs the same search and only converts what it finds. A mode
 * that no record has is no failure: both return S_OK and leave the output null, so callers must
 * test the pointer as well as the result.
 */
#include "model/TraceStore/AcquisitionDataCollection.h"

namespace trace_store {

// The first record of that gain mode in list order; an empty slot on the way is an error.
HRESULT AcquisitionDataCollection::FindAcquisitionData(EGainMode mode, IAcquisitionData** value)
{
    return methodFrame(this, IID_IAcquisitionDataCollection, [&] {
        if (!value)
            throwError(E_POINTER);
        *value = nullptr;
        for (const auto& item : m_items) {
            auto record = comQuery<IAcquisitionData>(item.get());
            if (!record)
                throwError(E_POINTER);
            EGainMode recorded{};
            ThrowIfFailed(record->get_GainMode(&recorded), record.get(), IID_IAcquisitionData);
            // detach passes the reference held by record to the caller, who has to release it. The
            // return leaves only the lambda, so methodFrame still finishes the call.
            if (recorded == mode) {
                *value = record.detach();
                return;
            }
        }
    });
}

HRESULT AcquisitionDataCollection::FindAcquisitionData(EGainMode mode, IDispatch** value)
{
    if (!value)
        return reportError(IID__IAcquisitionDataCollection, E_POINTER);
    *value = nullptr;
    ComPtr<IAcquisitionData> record;
    if (HRESULT hr = FindAcquisitionData(mode, record.put()); FAILED(hr))
        return hr;
    // Null here means that no record matched; the output stays null and the call still succeeds.
    if (record)
        record->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(value));
    return S_OK;
}

} // namespace trace_store
