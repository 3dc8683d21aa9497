#pragma once
// The traces of one fibre, in order, with three searches by wavelength.

#include "model/TraceStore/DataList.h"
#include "model/TraceStore/TraceStore.h"

namespace trace_store {

class TraceCollection : public DataList<TraceCollection, ITraceCollection, _ITraceCollection, ITrace> {
public:
    static constexpr CLSID kClsid = CLSID_TraceCollection;
    static constexpr const char16_t* kItemPrefix = u"Trace";
    // Wavelengths closer than a nanometre are the same, in metres.
    static constexpr double kWavelengthTolerance = 1e-9;
    using Interfaces = DataInterfaces<ITraceCollection, _ITraceCollection, Entry<IDispatch, _ITraceCollection>>;
    using ErrorInterfaces = InterfaceList<_ITraceCollection, ITraceCollection>;

    HRESULT RemoveAt(LONG index) override { return removeAt(index); }
    HRESULT FindTraceByWavelength(double wavelength, ITrace** found) override;
    HRESULT FindMatchingTrace(ITrace* trace, ITrace** found) override;
    HRESULT FindNearestTrace(ITrace* trace, ITrace** found) override;

    HRESULT FindTraceByWavelength(double wavelength, IDispatch** found) override;
    HRESULT FindMatchingTrace(IDispatch* trace, IDispatch** found) override;
    HRESULT FindNearestTrace(IDispatch* trace, IDispatch** found) override;

private:
    // Starts a search: E_POINTER for a null result, which is otherwise set to null.
    void clearResult(ITrace** found);
    static double wavelengthOf(IUnknown* trace);
    void setResult(size_t index, ITrace** found);
    size_t firstWithin(double wavelength);
    template <class Search>
    HRESULT dispatchSearch(IDispatch* trace, IDispatch** found, Search search);
};

} // namespace trace_store
