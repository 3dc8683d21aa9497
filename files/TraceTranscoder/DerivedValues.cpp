#include "files/TraceTranscoder/DerivedValues.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "platform/com/ComError.h"
#include "platform/com/Types.h"
#include "platform/com/VariantValue.h"
#include "platform/server/ComApi.h"

namespace transcoder {
namespace {

inline constexpr CLSID CLSID_TraceMeasurements = makeGuid("{3617286D-77E0-4EA6-9A51-3760C542E827}");

// Bound late, through the class's dual interface, by member name: the converter needs six
// members and no compile-time tie to the analysis server's declarations.
class DispatchMeasurements final : public DerivedValues {
public:
    explicit DispatchMeasurements(ComPtr<IDispatch> measurements) : m_measurements(std::move(measurements)) { }

    void setTrace(ITrace* trace) override { putProperty(u"Trace", Variant(static_cast<IUnknown*>(trace))); }

    void includeSpanMarks() override
    {
        putProperty(u"IncludeSpanStart", Variant(true));
        putProperty(u"IncludeSpanEnd", Variant(true));
    }

    double totalOrl() override { return callForDouble(u"TotalOrl", nullptr); }
    double spansLoss() override { return callForDouble(u"SpansLoss", nullptr); }
    double spansLength() override { return callForDouble(u"SpansLength", nullptr); }

    // The analysis refuses an index before the first sample, which a cursor of a file whose trace
    // starts past an event holds; the scale is linear, so such an index is placed on the line
    // through two indexes beyond any trace, where the origin's exact 0 cannot fall.
    double indexToDistance(LONG index) override
    {
        if (index >= 0)
            return distanceOf(index);
        constexpr LONG kFar = 1 << 22;
        const double far = distanceOf(kFar);
        const double slope = (distanceOf(2 * kFar) - far) / kFar;
        return far + (double(index) - kFar) * slope;
    }

private:
    double distanceOf(LONG index)
    {
        Variant argument(static_cast<std::int32_t>(index));
        return callForDouble(u"IndexToDistance", &argument);
    }

    DISPID dispidOf(const char16_t* name)
    {
        DISPID dispid = DISPID_UNKNOWN;
        auto* text = const_cast<LPOLESTR>(name);
        throwIfFailed(m_measurements->GetIDsOfNames(IID_NULL, &text, 1, 0, &dispid), m_measurements.get());
        return dispid;
    }

    void putProperty(const char16_t* name, Variant value)
    {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params { value.get(), &named, 1, 1 };
        throwIfFailed(m_measurements->Invoke(dispidOf(name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr,
                          nullptr, nullptr),
            m_measurements.get());
    }

    double callForDouble(const char16_t* name, Variant* argument)
    {
        DISPPARAMS params { argument ? argument->get() : nullptr, nullptr, argument ? 1u : 0u, 0 };
        Variant result;
        throwIfFailed(m_measurements->Invoke(dispidOf(name), IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                          &params, result.put(), nullptr, nullptr),
            m_measurements.get());
        if (FAILED(result.changeType(VT_R8)))
            throw ComError(DISP_E_TYPEMISMATCH);
        return result.doubleValue();
    }

    ComPtr<IDispatch> m_measurements;
};

} // namespace

std::unique_ptr<DerivedValues> createDerivedValues()
{
    ComPtr<IDispatch> measurements;
    if (FAILED(CoCreateInstance(CLSID_TraceMeasurements, nullptr, CLSCTX_ALL, IID_IDispatch, measurements.putVoid())))
        return nullptr;
    return std::make_unique<DispatchMeasurements>(std::move(measurements));
}

void StoreSpanTotals(ITrace* trace, DerivedValues* measurements)
{
    double orl = kNotSet;
    double loss = kNotSet;
    double length = kNotSet;
    if (measurements) {
        measurements->setTrace(trace);
        measurements->includeSpanMarks();
        orl = measurements->totalOrl();
        loss = measurements->spansLoss();
        length = measurements->spansLength();
    }
    put(trace, &ITrace::put_TotalOrl, orl);
    put(trace, &ITrace::put_SpansLoss, loss);
    put(trace, &ITrace::put_SpansLength, length);
}

} // namespace transcoder
