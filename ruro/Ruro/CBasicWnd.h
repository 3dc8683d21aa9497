#pragma once
// Window bases: the second keeps its children at their proportional places.

#include "ruro/Ruro/CResizeChild.h"

#include "platform/framework/MessageMap.h"

class CBasicWnd : public CWnd {
public:
    void SetTranslateAcceleratorState(BOOL on) { m_bTranslateAccel = on; }

    BOOL m_bTranslateAccel = TRUE;
};

class CResizeableWnd : public CBasicWnd {
public:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int width, int height);

    CResizeChild m_resize;

    DECLARE_MESSAGE_MAP()
};
