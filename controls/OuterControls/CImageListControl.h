#pragma once
// The image list: invisible while the program runs, it keeps the pictures its host adds
// (ListImages) for the tree and list views; ImageWidth and ImageHeight are the first picture's
// size in pixels unless set before.

#include "controls/OuterControls/CListImages.h"
#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"

class CImageListControl : public COleControl<CImageListControl, _ImageList, __ImageList>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_ImageList;

    CImageListControl();

    HRESULT get_ImageWidth(SHORT* pVal) override;
    HRESULT put_ImageWidth(SHORT newVal) override;
    HRESULT get_ImageHeight(SHORT* pVal) override;
    HRESULT put_ImageHeight(SHORT newVal) override;
    HRESULT get_ListImages(IListImages** pVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    void OnCreateControlWindow() override;

private:
    ComPtr<ComObject<CListImages>> m_images;
};
