/*
 * Keeps the measured values of one event and exposes them as COM properties. The plain properties
 * pass straight to the shared get and put helpers, while the marker locations form an indexed
 * property whose two accessors share one bounds check, markerAt. Values stay in the scaled integer
 * units noted at the fields, and no conversion happens here.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

#include <array>

// One key event of a trace: where it is, what it loses and reflects, and how it was measured.
class CKeyEvent : public SorObject<CKeyEvent, IKeyEvent> {
public:
    static constexpr CLSID kClsid = CLSID_KeyEvent;

    HRESULT get_Number(SHORT* pVal) override { return getValue(m_number, pVal); }
    HRESULT put_Number(SHORT newVal) override { return putValue(m_number, newVal); }
    HRESULT get_PropagationTime(LONG* pVal) override { return getValue(m_propagationTime, pVal); }
    HRESULT put_PropagationTime(LONG newVal) override { return putValue(m_propagationTime, newVal); }
    HRESULT get_AttenuationCoefficient(SHORT* pVal) override { return getValue(m_attenuationCoefficient, pVal); }
    HRESULT put_AttenuationCoefficient(SHORT newVal) override { return putValue(m_attenuationCoefficient, newVal); }
    HRESULT get_Loss(SHORT* pVal) override { return getValue(m_loss, pVal); }
    HRESULT put_Loss(SHORT newVal) override { return putValue(m_loss, newVal); }
    HRESULT get_Reflectance(LONG* pVal) override { return getValue(m_reflectance, pVal); }
    HRESULT put_Reflectance(LONG newVal) override { return putValue(m_reflectance, newVal); }
    HRESULT get_Code(BSTR* pVal) override { return getText(m_code, pVal); }
    HRESULT put_Code(BSTR newVal) override { return putText(m_code, newVal); }
    HRESULT get_LossMeasurementTechnique(BSTR* pVal) override { return getText(m_lossMeasurementTechnique, pVal); }
    HRESULT put_LossMeasurementTechnique(BSTR newVal) override { return putText(m_lossMeasurementTechnique, newVal); }
    // Indexes run from 0 to 4. Both accessors run inside frame because markerAt reports a bad
    // index by throwing.
    HRESULT get_MarkerLocation(SHORT Index, LONG* pVal) override;
    HRESULT put_MarkerLocation(SHORT Index, LONG newVal) override;
    HRESULT get_Comment(BSTR* pVal) override { return getText(m_comment, pVal); }
    HRESULT put_Comment(BSTR newVal) override { return putText(m_comment, newVal); }

private:
    // Returns a reference into the array, so the same check serves reading and assignment. Index 4
    // gives the last marker; -1 and 5 end in E_INVALIDARG.
    LONG& markerAt(SHORT index);

    SHORT m_number = 0;
    // A value of 50000 stands for 5 microseconds.
    LONG m_propagationTime = 0; // 100 ps, one way
    SHORT m_attenuationCoefficient = 0;
    // A value of 250 stands for 0.25 dB; a SHORT reaches 32.767 dB.
    SHORT m_loss = 0; // thousandths of a dB
    // Needs the wider type: -45 dB is -45000, which is below the SHORT minimum of -32768.
    LONG m_reflectance = 0; // thousandths of a dB
    Bstr m_code;
    Bstr m_lossMeasurementTechnique;
    // The empty braces set the five markers to 0, so a marker read before its first put has a
    // defined value.
    std::array<LONG, 5> m_markerLocations {};
    Bstr m_comment;
};
