#pragma once
// The application's layer of the frame: its event log (start and stop events) and the refusal to
// run without the platform's shell unless "NOSHELL" is given.

#include "app/Duve/frame/CBasicLockoutWnd.h"

class CBasicApplicationWnd : public CBasicLockoutWnd {
public:
    virtual int GetLogId() = 0;
    virtual CString GetApplicationName() = 0;

    static constexpr const char* kNoShellText = "You must run this application from the Rera Shell.";

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()
};
