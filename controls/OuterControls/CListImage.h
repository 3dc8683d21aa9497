#pragma once
// One picture of an image list, with its key and its position in the list (kept by the list).

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

class CListImage : public ObjectRoot, public DispatchImpl<IListImage>, public OuterObject {
public:
    using Interfaces = InterfaceList<IListImage, Entry<IDispatch, IListImage>>;

    CListImage(std::u16string key, ComPtr<IPictureDisp> picture) : m_key(std::move(key)), m_picture(std::move(picture)) { }

    HRESULT get_Index(SHORT* pVal) override;
    HRESULT get_Key(BSTR* pVal) override;
    HRESULT get_Picture(IPictureDisp** pVal) override;

    void SetIndex(SHORT index) { m_index = index; }
    IPictureDisp* Picture() const { return m_picture.get(); }

private:
    const std::u16string m_key;
    const ComPtr<IPictureDisp> m_picture;
    SHORT m_index = 0;
};
