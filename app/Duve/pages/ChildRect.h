#pragma once
// A child control's rectangle in its parent's client coordinates, for the pages' layouts.

#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"

inline CRect ChildRect(CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    child.GetParent()->ScreenToClient(&rect);
    return rect;
}
