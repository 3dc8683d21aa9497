#pragma once
// Keeps every child of a window at its proportional place: the children's rectangles are recorded
// against a reference client size and scaled to the current one.

#include "platform/framework/CSize.h"
#include "platform/framework/CWnd.h"

#include <vector>

class CResizeChild {
public:
    void InitSize(CWnd* parent);
    void ResizeIT(CWnd* parent);
    void SetSizeFactor(CSize size);

    BOOL m_bInit = FALSE;
    int m_nRefWidth = 0;
    int m_nRefHeight = 0;

protected:
    void GetAllChildPos(CWnd* parent);
    void FreeArray() { m_rects.clear(); }

private:
    std::vector<RECT> m_rects;
};
