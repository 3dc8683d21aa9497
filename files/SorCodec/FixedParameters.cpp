/*
 * Creates the pulse width collection, then the window coordinates, and stops at the first failure.
 */
#include "files/SorCodec/FixedParameters.h"

#include "files/SorCodec/SorCreation.h"

HRESULT CFixedParameters::finalConstruct()
{
    const HRESULT hr = createSubObject(CLSID_PulseWidthInfoCollection, m_pulseWidths);
    if (FAILED(hr))
        return hr;
    return createSubObject(CLSID_WindowCoordinates, m_windowCoordinates);
}
