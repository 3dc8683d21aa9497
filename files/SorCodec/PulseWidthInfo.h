#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// One pulse width of the acquisition with the spacing and number of its points.
class CPulseWidthInfo : public SorObject<CPulseWidthInfo, IPulseWidthInfo> {
public:
    static constexpr CLSID kClsid = CLSID_PulseWidthInfo;

    HRESULT get_Time(SHORT* pVal) override { return getValue(m_time, pVal); }
    HRESULT put_Time(SHORT newVal) override { return putValue(m_time, newVal); }
    HRESULT get_DataSpacing(LONG* pVal) override { return getValue(m_dataSpacing, pVal); }
    HRESULT put_DataSpacing(LONG newVal) override { return putValue(m_dataSpacing, newVal); }
    HRESULT get_NumberOfDataPoints(LONG* pVal) override { return getValue(m_numberOfDataPoints, pVal); }
    HRESULT put_NumberOfDataPoints(LONG newVal) override { return putValue(m_numberOfDataPoints, newVal); }

private:
    SHORT m_time = 0; // ns
    LONG m_dataSpacing = 0; // 100 ps for 10000 points
    LONG m_numberOfDataPoints = 0;
};
