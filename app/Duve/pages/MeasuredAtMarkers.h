#pragma once
// A value of the trace measurements object read at the graph's markers. The markers stand on the
// graph's marker curve, which can be longer than the trace measured (another wavelength's range):
// past that trace's last sample the value does not exist, and the page shows it as missing rather
// than as an error each time it measures again.

#include "platform/com/ComError.h"

// The analysis server's answer for positions outside its trace or out of order.
inline constexpr HRESULT kInvalidCursorPositions = hresultOf(0xC0040410);

// False where the positions lie outside the trace; any other failure is thrown.
template <class I>
bool MeasuredAtMarkers(HRESULT hr, I* measurements)
{
    if (hr == kInvalidCursorPositions)
        return false;
    throwIfFailed(hr, measurements);
    return true;
}
