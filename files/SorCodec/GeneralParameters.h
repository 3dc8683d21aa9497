/*
 * Holds the descriptive values of one trace and hands them out as COM properties. Each property is
 * a get/put pair over one private field: strings go through getText and putText, numbers through
 * getValue and putValue, and the returned HRESULT is the one these helpers give. The fields are
 * independent of each other, so properties can be set in whatever sequence suits the caller. No
 * range or consistency check is made in this class.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// The general parameters of a trace ("GenParams"): cable, fibre, locations and operator.
class CGeneralParameters : public SorObject<CGeneralParameters, IGeneralParameters> {
public:
    static constexpr CLSID kClsid = CLSID_GeneralParameters;

    HRESULT get_LanguageCode(BSTR* pVal) override { return getText(m_languageCode, pVal); }
    HRESULT put_LanguageCode(BSTR newVal) override { return putText(m_languageCode, newVal); }
    HRESULT get_CableID(BSTR* pVal) override { return getText(m_cableId, pVal); }
    HRESULT put_CableID(BSTR newVal) override { return putText(m_cableId, newVal); }
    HRESULT get_FiberID(BSTR* pVal) override { return getText(m_fiberId, pVal); }
    HRESULT put_FiberID(BSTR newVal) override { return putText(m_fiberId, newVal); }
    HRESULT get_FiberType(SHORT* pVal) override { return getValue(m_fiberType, pVal); }
    HRESULT put_FiberType(SHORT newVal) override { return putValue(m_fiberType, newVal); }
    HRESULT get_NominalWavelength(SHORT* pVal) override { return getValue(m_nominalWavelength, pVal); }
    HRESULT put_NominalWavelength(SHORT newVal) override { return putValue(m_nominalWavelength, newVal); }
    HRESULT get_OriginatingLocation(BSTR* pVal) override { return getText(m_originatingLocation, pVal); }
    HRESULT put_OriginatingLocation(BSTR newVal) override { return putText(m_originatingLocation, newVal); }
    HRESULT get_TerminatingLocation(BSTR* pVal) override { return getText(m_terminatingLocation, pVal); }
    HRESULT put_TerminatingLocation(BSTR newVal) override { return putText(m_terminatingLocation, newVal); }
    HRESULT get_CableCode(BSTR* pVal) override { return getText(m_cableCode, pVal); }
    HRESULT put_CableCode(BSTR newVal) override { return putText(m_cableCode, newVal); }
    HRESULT get_CurrentDataFlag(BSTR* pVal) override { return getText(m_currentDataFlag, pVal); }
    HRESULT put_CurrentDataFlag(BSTR newVal) override { return putText(m_currentDataFlag, newVal); }
    HRESULT get_UserOffset(LONG* pVal) override { return getValue(m_userOffset, pVal); }
    HRESULT put_UserOffset(LONG newVal) override { return putValue(m_userOffset, newVal); }
    HRESULT get_UserOffsetDistance(LONG* pVal) override { return getValue(m_userOffsetDistance, pVal); }
    HRESULT put_UserOffsetDistance(LONG newVal) override { return putValue(m_userOffsetDistance, newVal); }
    HRESULT get_Operator(BSTR* pVal) override { return getText(m_operator, pVal); }
    HRESULT put_Operator(BSTR newVal) override { return putText(m_operator, newVal); }
    HRESULT get_Comment(BSTR* pVal) override { return getText(m_comment, pVal); }
    HRESULT put_Comment(BSTR newVal) override { return putText(m_comment, newVal); }

private:
    Bstr m_languageCode;
    Bstr m_cableId;
    Bstr m_fiberId;
    // The block codec carries a fibre type only under the revision 2 layout, so a trace in the
    // other layout has no place for it.
    SHORT m_fiberType = 0;
    // A SHORT holds up to 32767, so 1550 nm is stored simply as 1550.
    SHORT m_nominalWavelength = 0; // nm
    Bstr m_originatingLocation;
    Bstr m_terminatingLocation;
    Bstr m_cableCode;
    // Kept as free text here, but the block codec gives it a field of width 2, the same as the
    // language code.
    Bstr m_currentDataFlag;
    // A value of 50 stands for 5 ns.
    LONG m_userOffset = 0; // 100 ps
    // A value of 25 stands for 2.5 m. It is stored beside the time offset and not derived from it,
    // so changing one leaves the other as it was. In a block it exists only under the revision 2
    // layout.
    LONG m_userOffsetDistance = 0; // 10 cm
    Bstr m_operator;
    Bstr m_comment;
};
