#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

// The link parameters ("LnkParams"): the landmarks, in a collection created with the object.
class CLinkParameters : public SorObject<CLinkParameters, ILinkParameters> {
public:
    static constexpr CLSID kClsid = CLSID_LinkParameters;

    HRESULT finalConstruct();

    HRESULT get_LandmarkCollection(ILandmarkCollection** pVal) override { return getObject(m_landmarks, pVal); }

private:
    ComPtr<ILandmarkCollection> m_landmarks;
};
