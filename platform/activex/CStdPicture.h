#pragma once
// The standard picture object: a bitmap or an icon with its size in HIMETRIC, drawn by the
// controls that show it. An owned handle goes with the object.

#include "platform/activex/OleObjects.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

class CStdPicture : public ObjectRoot, public DispatchImpl<IPictureDisp>, public IPicture {
public:
    using Interfaces = InterfaceList<IPictureDisp, Entry<IDispatch, IPictureDisp>, IPicture>;

    ~CStdPicture();
    // False for a handle that is not a bitmap or an icon of the type.
    bool Attach(const PICTDESC& description, bool own);

    HRESULT get_Type(SHORT* pVal) override;
    HRESULT get_Width(LONG* pVal) override;
    HRESULT get_Height(LONG* pVal) override;

    HRESULT get_Handle(HANDLE* handle) override;
    HRESULT get_hPal(HPALETTE* palette) override;
    HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy) override;

private:
    SHORT m_type = PICTYPE_NONE;
    HBITMAP m_bitmap = nullptr;
    HICON m_icon = nullptr;
    HPALETTE m_palette = nullptr;
    SIZE m_pixels{};
    bool m_own = false;
};
