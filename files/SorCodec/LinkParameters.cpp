/*
 * Creates the landmark collection during construction and returns the resulting HRESULT.
 */
#include "files/SorCodec/LinkParameters.h"

#include "files/SorCodec/SorCreation.h"

HRESULT CLinkParameters::finalConstruct()
{
    return createSubObject(CLSID_LandmarkCollection, m_landmarks);
}
