/*
 * Holds seven supplier texts behind ISuppliersParameters, one Bstr for each property. Every getter
 * and setter hands its field to getText or putText and returns that HRESULT unchanged. The
 * properties are independent: setting one touches no other, and no length or content is checked in
 * this class.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// Who made the instrument that took the trace ("SupParams").
class CSuppliersParameters : public SorObject<CSuppliersParameters, ISuppliersParameters> {
public:
    static constexpr CLSID kClsid = CLSID_SuppliersParameters;

    // A getter and its setter must name the same field. All fields have the same type, so a
    // mixed-up pair would still compile and one property would silently overwrite another.
    HRESULT get_Name(BSTR* pVal) override { return getText(m_name, pVal); }
    HRESULT put_Name(BSTR newVal) override { return putText(m_name, newVal); }
    // The DUVE prefix belongs to the interface names only; the fields behind these properties go
    // without it.
    HRESULT get_DUVEMainFrameID(BSTR* pVal) override { return getText(m_mainFrameId, pVal); }
    HRESULT put_DUVEMainFrameID(BSTR newVal) override { return putText(m_mainFrameId, newVal); }
    HRESULT get_DUVEMainFrameSerialNumber(BSTR* pVal) override { return getText(m_mainFrameSerialNumber, pVal); }
    HRESULT put_DUVEMainFrameSerialNumber(BSTR newVal) override { return putText(m_mainFrameSerialNumber, newVal); }
    HRESULT get_OpticalModuleID(BSTR* pVal) override { return getText(m_opticalModuleId, pVal); }
    HRESULT put_OpticalModuleID(BSTR newVal) override { return putText(m_opticalModuleId, newVal); }
    HRESULT get_OpticalModuleSerialNumber(BSTR* pVal) override { return getText(m_opticalModuleSerialNumber, pVal); }
    HRESULT put_OpticalModuleSerialNumber(BSTR newVal) override { return putText(m_opticalModuleSerialNumber, newVal); }
    HRESULT get_SoftwareRevision(BSTR* pVal) override { return getText(m_softwareRevision, pVal); }
    HRESULT put_SoftwareRevision(BSTR newVal) override { return putText(m_softwareRevision, newVal); }
    HRESULT get_Other(BSTR* pVal) override { return getText(m_other, pVal); }
    HRESULT put_Other(BSTR newVal) override { return putText(m_other, newVal); }

private:
    Bstr m_name;
    Bstr m_mainFrameId;
    Bstr m_mainFrameSerialNumber;
    Bstr m_opticalModuleId;
    Bstr m_opticalModuleSerialNumber;
    Bstr m_softwareRevision;
    Bstr m_other;
};
