/*
 * Creates or loads a GDI bitmap and hands its handle to Attach, whose result tells the caller
 * whether it worked.
 */
#include "platform/framework/CBitmap.h"

#include "platform/framework/CDC.h"
#include "platform/controls/ImageApi.h"
#include "platform/resources/ResourceApi.h"

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height));
}

bool CBitmap::LoadBitmap(UINT id)
{
    auto name = MAKEINTRESOURCEW(static_cast<WORD>(id));
    return Attach(::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name));
}

bool CBitmap::LoadBitmap(LPCTSTR name)
{
    // The UTF-16 copy is kept in a local because both calls below use its pointer.
    auto wide = CString(name).toUtf16();
    return Attach(::LoadBitmapW(AfxFindResourceHandle(wide.c_str(), RT_BITMAP), wide.c_str()));
}
