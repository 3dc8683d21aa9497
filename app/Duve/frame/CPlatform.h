#pragma once
// The module application's handle on the platform's hardware layer. This platform has no such
// layer: every operation only marks the object used and reports success; platform events reach
// the main window as shell log texts.

#include "platform/com/Types.h"
#include "platform/framework/CObject.h"
#include "platform/win/WinTypes.h"

class CPlatform : public CObject {
public:
    // The codes and texts of a platform event; the second text is logged.
    virtual void OnPlatformEvent(int code, const char* source, const char* text);

    HRESULT Open() { return used(); }
    HRESULT ScanHardware() { return used(); }
    HRESULT Close() { return used(); }
    HRESULT RegisterModuleWindow(int, HWND) { return used(); }
    HRESULT UnregisterModuleWindow(int) { return used(); }

    // Cleared by the first operation.
    bool IsOpen() const { return m_bOpen; }

private:
    HRESULT used()
    {
        m_bOpen = false;
        return S_OK;
    }

    bool m_bOpen = true;
};
