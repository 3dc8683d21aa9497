/*
 * Stores the position, identification and cable data of one landmark as COM properties. Each
 * get/put pair works on a single field through the shared value and text helpers, and no property
 * affects another. Numbers are held exactly as given, without conversion or range checks, and
 * start at 0. A 0 therefore does not show whether the value was ever set.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// One landmark of a link: a known place on the cable and what is there.
class CLandmark : public SorObject<CLandmark, ILandmark> {
public:
    static constexpr CLSID kClsid = CLSID_Landmark;

    HRESULT get_Number(SHORT* pVal) override { return getValue(m_number, pVal); }
    HRESULT put_Number(SHORT newVal) override { return putValue(m_number, newVal); }
    HRESULT get_Code(BSTR* pVal) override { return getText(m_code, pVal); }
    HRESULT put_Code(BSTR newVal) override { return putText(m_code, newVal); }
    HRESULT get_Location(LONG* pVal) override { return getValue(m_location, pVal); }
    HRESULT put_Location(LONG newVal) override { return putValue(m_location, newVal); }
    HRESULT get_RelatedEventNumber(SHORT* pVal) override { return getValue(m_relatedEventNumber, pVal); }
    HRESULT put_RelatedEventNumber(SHORT newVal) override { return putValue(m_relatedEventNumber, newVal); }
    HRESULT get_Longitude(LONG* pVal) override { return getValue(m_longitude, pVal); }
    HRESULT put_Longitude(LONG newVal) override { return putValue(m_longitude, newVal); }
    HRESULT get_Latitude(LONG* pVal) override { return getValue(m_latitude, pVal); }
    HRESULT put_Latitude(LONG newVal) override { return putValue(m_latitude, newVal); }
    // The lower-case f belongs to the interface's spelling. The method overrides that name, so
    // respelling it here alone would not compile, although the field is spelled differently.
    HRESULT get_FiberCorrectionfactor(SHORT* pVal) override { return getValue(m_fiberCorrectionFactor, pVal); }
    HRESULT put_FiberCorrectionfactor(SHORT newVal) override { return putValue(m_fiberCorrectionFactor, newVal); }
    HRESULT get_SheathMarkerEnteringLandmark(LONG* pVal) override { return getValue(m_sheathMarkerEntering, pVal); }
    HRESULT put_SheathMarkerEnteringLandmark(LONG newVal) override { return putValue(m_sheathMarkerEntering, newVal); }
    HRESULT get_SheathMarkerLeavingLandmark(LONG* pVal) override { return getValue(m_sheathMarkerLeaving, pVal); }
    HRESULT put_SheathMarkerLeavingLandmark(LONG newVal) override { return putValue(m_sheathMarkerLeaving, newVal); }
    HRESULT get_UnitsofSheathMarkerLeavingLandmark(BSTR* pVal) override { return getText(m_unitsOfSheathMarkerLeaving, pVal); }
    HRESULT put_UnitsofSheathMarkerLeavingLandmark(BSTR newVal) override { return putText(m_unitsOfSheathMarkerLeaving, newVal); }
    HRESULT get_ModeFieldDiameterLeavingLandmark(SHORT* pVal) override { return getValue(m_modeFieldDiameterLeaving, pVal); }
    HRESULT put_ModeFieldDiameterLeavingLandmark(SHORT newVal) override { return putValue(m_modeFieldDiameterLeaving, newVal); }
    HRESULT get_Comment(BSTR* pVal) override { return getText(m_comment, pVal); }
    HRESULT put_Comment(BSTR newVal) override { return putText(m_comment, newVal); }

private:
    SHORT m_number = 0;
    // The block codec gives this text a field of width 2, unlike the comment, which it stores as a
    // string without a stated width.
    Bstr m_code;
    LONG m_location = 0;
    // A bare number, not a reference to an event object. Nothing here checks that an event with
    // this number exists, and renumbering the events does not update it.
    SHORT m_relatedEventNumber = 0;
    // Signed, as is the latitude, so values on both sides of zero can be held.
    LONG m_longitude = 0;
    LONG m_latitude = 0;
    SHORT m_fiberCorrectionFactor = 0;
    // The entering and leaving markers are set separately and are not compared, so either may be
    // the larger.
    LONG m_sheathMarkerEntering = 0;
    LONG m_sheathMarkerLeaving = 0;
    // The only units field of the class. It is named for the leaving marker, and there is no
    // separate one for the entering marker.
    Bstr m_unitsOfSheathMarkerLeaving;
    SHORT m_modeFieldDiameterLeaving = 0;
    Bstr m_comment;
};
