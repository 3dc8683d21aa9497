#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"
#include "files/SorCodec/SorObjectMapping.h"

#include <cstdint>

// The code of a file that is not a SOR file, or is truncated or inconsistent (ERROR_INVALID_DATA).
inline constexpr HRESULT kInvalidSorFile = HRESULT_FROM_WIN32(13);

// The root of the codec: loads a SOR file into one parameter object per block and saves the
// objects it holds back into a file.
//
// Departure from the original, which answered S_OK whatever happened: a file that cannot be
// read, is not a SOR file or is damaged, and a file that cannot be written, fail with their
// code and an error object naming the file. A failed load keeps the objects held before it;
// a failed save leaves any earlier file in place.
class CSorCodecData : public SorObject<CSorCodecData, ISorCodecData> {
public:
    static constexpr CLSID kClsid = CLSID_SorCodecData;

    HRESULT Load(BSTR FileName, LONG alwaysReadBellcore) override;
    HRESULT Save(BSTR FileName, SHORT newVal) override;

    HRESULT get_GeneralParameters(IGeneralParameters** pVal) override { return getObject(m_objects.GeneralParameters, pVal); }
    HRESULT put_GeneralParameters(IGeneralParameters* newVal) override { return putObject(m_objects.GeneralParameters, newVal); }
    HRESULT get_SuppliersParameters(ISuppliersParameters** pVal) override { return getObject(m_objects.SuppliersParameters, pVal); }
    HRESULT put_SuppliersParameters(ISuppliersParameters* newVal) override { return putObject(m_objects.SuppliersParameters, newVal); }
    HRESULT get_FixedParameters(IFixedParameters** pVal) override { return getObject(m_objects.FixedParameters, pVal); }
    HRESULT put_FixedParameters(IFixedParameters* newVal) override { return putObject(m_objects.FixedParameters, newVal); }
    HRESULT get_KeyEvents(IKeyEvents** pVal) override { return getObject(m_objects.KeyEvents, pVal); }
    HRESULT put_KeyEvents(IKeyEvents* newVal) override { return putObject(m_objects.KeyEvents, newVal); }
    HRESULT get_LinkParameters(ILinkParameters** pVal) override { return getObject(m_objects.LinkParameters, pVal); }
    HRESULT put_LinkParameters(ILinkParameters* newVal) override { return putObject(m_objects.LinkParameters, newVal); }
    HRESULT get_DataPoints(IDataPoints** pVal) override { return getObject(m_objects.DataPoints, pVal); }
    HRESULT put_DataPoints(IDataPoints* newVal) override { return putObject(m_objects.DataPoints, newVal); }
    HRESULT get_SpecialProprietary(ISpecialProprietary** pVal) override { return getObject(m_objects.SpecialProprietary, pVal); }
    HRESULT put_SpecialProprietary(ISpecialProprietary* newVal) override { return putObject(m_objects.SpecialProprietary, newVal); }
    // 0 until the first Load or Save.
    HRESULT get_Version(LONG* pVal) override { return getValue(static_cast<LONG>(m_revision), pVal); }

private:
    // An object without the property's interface empties the property.
    template <class I>
    HRESULT putObject(ComPtr<I>& field, I* value)
    {
        return frame([&] {
            requirePointer(value);
            ComPtr<I> held;
            const HRESULT hr = value->QueryInterface(uuidof<I>(), held.putVoid());
            if (hr != E_NOINTERFACE)
                throwIfFailed(hr);
            field = held;
        });
    }

    // Objects of the kinds the file held replace those held before; the others stay.
    void adopt(SorParameterObjects loaded);

    SorParameterObjects m_objects;
    std::uint16_t m_revision = 0;
};
