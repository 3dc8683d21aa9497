#pragma once
// The frame's thread joins a single-threaded apartment before anything of the frame uses a
// component, and leaves it when the frame goes.

#include "app/Duve/frame/CBasicCommWnd.h"

class CBasicIpcWnd : public CBasicCommWnd {
public:
    ~CBasicIpcWnd() override;

protected:
    virtual void OnComInitialized() { }
    int OnCreate(LPCREATESTRUCT cs);

    BOOL m_bComInitialized = FALSE;

    DECLARE_MESSAGE_MAP()
};
