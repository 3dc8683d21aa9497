#pragma once
// Measured traces for the dialog tests: a simulated two-section link acquired and analysed once per
// wavelength, handed out as copies so each test may change its own.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <initializer_list>

namespace dialogs_test {

// Registers the data-model, analysis, converter and tree-file servers (once).
void registerServers();

// A copy of the analysed trace of the link at the wavelength (nm): 1310, 1550 or 1625.
ComPtr<ITrace> measuredTrace(double wavelengthNm);

// A document of one fibre holding copies of the measured traces at these wavelengths.
ComPtr<ITraceStore> measuredDocument(std::initializer_list<double> wavelengthsNm);

// Whether the data object reports unsaved changes.
bool isDirty(IUnknown* object);
// Clears its unsaved-changes flag, as a save to a file does.
void markSaved(IUnknown* object);

double wavelengthNm(ITrace* trace);

// The object's interface, or null.
template <class I>
ComPtr<I> query(IUnknown* object)
{
    ComPtr<I> result;
    object->QueryInterface(I::iid, result.putVoid());
    return result;
}

} // namespace dialogs_test
