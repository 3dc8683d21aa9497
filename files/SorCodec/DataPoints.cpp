/*
 * Creates the scale factor collection during construction; its failure becomes the result.
 */
#include "files/SorCodec/DataPoints.h"

#include "files/SorCodec/SorCreation.h"

HRESULT CDataPoints::finalConstruct()
{
    return createSubObject(CLSID_ScaleFactorCollection, m_scaleFactors);
}
