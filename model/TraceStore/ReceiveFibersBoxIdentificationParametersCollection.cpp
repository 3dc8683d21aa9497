/*
 * Finds the parameters for a wavelength by walking the list in index order and giving the caller
 * the first entry that lies close enough.
 */
#include "model/TraceStore/ReceiveFibersBoxIdentificationParametersCollection.h"

namespace trace_store {

namespace {

// In metres, like the wavelengths: an entry at 1.55e-6 answers between 1.5495e-6 and 1.5505e-6, so
// 1.5503e-6 finds it and 1.551e-6 does not.
constexpr double kHalfNanometre = 5e-10;

} // namespace

HRESULT ReceiveFibersBoxIdentificationParametersCollection::FindIdentificationParameters(
    double wavelength, IReceiveFibersBoxIdentificationParameters** out)
{
    return methodFrame(this, IID_IReceiveFibersBoxIdentificationParametersCollection, [&] {
        if (!out)
            throwError(E_POINTER);
        *out = nullptr;
        // The result is already null here, so a search without a match ends with null and no error
        // thrown; callers have to test the pointer too.
        LONG count = 0;
        ThrowIfFailed(get_Count(&count));
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IReceiveFibersBoxIdentificationParameters> entry;
            ThrowIfFailed(get_Item(i, entry.put()));
            if (!entry)
                throwError(E_POINTER);
            double entryWavelength = 0.0;
            ThrowIfFailed(entry->get_Wavelength(&entryWavelength), entry.get(),
                IID_IReceiveFibersBoxIdentificationParameters);
            // Strict on both sides: a NaN on either side never matches.
            if (entryWavelength - kHalfNanometre < wavelength && wavelength < entryWavelength + kHalfNanometre) {
                *out = entry.detach();
                // Where windows overlap, the lower index wins: entries at 1.5500e-6 and 1.5506e-6
                // both fit 1.5503e-6, and the first is returned.
                return;
            }
        }
    });
}

} // namespace trace_store
