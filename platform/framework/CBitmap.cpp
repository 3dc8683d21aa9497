#include "platform/framework/CBitmap.h"

#include "platform/framework/CDC.h"

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height));
}
