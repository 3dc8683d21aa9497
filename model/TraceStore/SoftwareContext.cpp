#include "model/TraceStore/SoftwareContext.h"

#include <cmath>

namespace trace_store {
namespace {

// Cursors are compared to the metre at a kilometre; zoom values almost exactly.
constexpr int kCursorDigits = 3;
constexpr int kZoomDigits = 10;

} // namespace

int SoftwareContext::CompareSignificant(double oldValue, double newValue, int digits)
{
    if (!std::isfinite(oldValue) || !std::isfinite(newValue))
        return -1;
    const double exponent = oldValue == 0.0 ? -digits : std::floor(std::log10(std::fabs(oldValue))) - digits;
    if (std::fabs(oldValue - newValue) <= std::pow(10.0, exponent))
        return 0;
    return oldValue > newValue ? 1 : -1;
}

void SoftwareContext::loadStream(StreamReader& in, DWORD version)
{
    DataObject::loadStream(in, version);
    if (version == 1) {
        fields().int32(kZoomOnEvent) = 0;
        fields().int32(kEventTableSelectedItemIndex) = 0;
    }
}

HRESULT SoftwareContext::putText(size_t field, BSTR value)
{
    return methodFrame(this, IID_ISoftwareContext, [&] {
        Bstr& text = fields().string(field);
        if (!value && text.isNull())
            return;
        text = copyOf(value);
        changed();
    });
}

HRESULT SoftwareContext::putInteger(size_t field, LONG value)
{
    ObjectLock::Guard guard(objectLock());
    LONG& stored = fields().int32(field);
    if (stored == value)
        return S_OK;
    stored = value;
    changed();
    return S_OK;
}

bool SoftwareContext::storeSignificant(size_t field, double value, int digits)
{
    double& stored = fields().number(field);
    if (CompareSignificant(stored, value, digits) == 0)
        return false;
    stored = value;
    return true;
}

HRESULT SoftwareContext::putCursor(size_t field, double value)
{
    ObjectLock::Guard guard(objectLock());
    if (storeSignificant(field, value, kCursorDigits))
        changed();
    return S_OK;
}

// While zoom-on-event is on, the zoom follows the selected event and is not the user's change.
HRESULT SoftwareContext::putZoom(size_t field, double value)
{
    ObjectLock::Guard guard(objectLock());
    if (storeSignificant(field, value, kZoomDigits) && fields().int32(kZoomOnEvent) != 1)
        changed();
    return S_OK;
}

// The first value given to a limit that is not set yet is not the user's change.
HRESULT SoftwareContext::putManualZoom(size_t field, double value)
{
    ObjectLock::Guard guard(objectLock());
    const bool wasSet = std::isfinite(fields().number(field));
    if (storeSignificant(field, value, kZoomDigits) && wasSet)
        changed();
    return S_OK;
}

} // namespace trace_store
