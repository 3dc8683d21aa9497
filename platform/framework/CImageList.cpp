#include "platform/framework/CImageList.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId))
        return FALSE;
    BITMAP info{};
    strip.GetBitmap(&info);
    UINT flags = ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0);
    if (!Create(cx, info.bmHeight, flags, info.bmWidth / std::max(cx, 1), grow))
        return FALSE;
    return Add(&strip, mask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    auto list = Detach();
    return list && ImageList_Destroy(list);
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    DeleteImageList();
    m_hImageList = list;
    return list != nullptr;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr,
        mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr, mask);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    return ImageList_Draw(m_hImageList, index, dc ? dc->GetSafeHdc() : nullptr, point.x, point.y, style);
}
