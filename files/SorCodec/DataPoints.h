/*
 * Holds a sample count next to the scale factor collection that finalConstruct creates. The
 * collection has a getter but no setter, so clients work on the one they are given, and the count
 * is a separate field not derived from it.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// The trace's samples ("DataPts"), as runs that each carry a scale factor.
class CDataPoints : public SorObject<CDataPoints, IDataPoints> {
public:
    static constexpr CLSID kClsid = CLSID_DataPoints;

    HRESULT finalConstruct();

    HRESULT get_NumberOfDataPoints(LONG* pVal) override { return getValue(m_numberOfDataPoints, pVal); }
    HRESULT put_NumberOfDataPoints(LONG newVal) override { return putValue(m_numberOfDataPoints, newVal); }
    HRESULT get_ScaleFactorCollection(IScaleFactorCollection** pVal) override { return getObject(m_scaleFactors, pVal); }

private:
    LONG m_numberOfDataPoints = 0;
    ComPtr<IScaleFactorCollection> m_scaleFactors;
};
