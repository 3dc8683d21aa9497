#pragma once
// Marks the application busy for the life of the object.

#include "platform/framework/CWinApp.h"

class CWaitCursor {
public:
    CWaitCursor()
    {
        if (CWinApp* app = AfxGetApp())
            app->BeginWaitCursor();
    }
    ~CWaitCursor()
    {
        if (CWinApp* app = AfxGetApp())
            app->EndWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore()
    {
        if (CWinApp* app = AfxGetApp())
            app->RestoreWaitCursor();
    }
};
