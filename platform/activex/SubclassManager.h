#pragma once
// The window-subclassing service the controls use to see messages of a window that is not theirs
// to handle (the mouse wheel on their own window): a sink attaches itself to one message of one
// window and its WindowProc gets that message, before, after or instead of the window's own
// procedure as the sink's MsgResponse says. Per thread; the window is restored once no sink is
// attached to it, or when it is destroyed.

#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

enum EMsgResponse : LONG {
    emrConsume = 0,     // the sink only
    emrPostProcess = 1, // the window's procedure, then the sink
    emrPreprocess = 2,  // the sink, then the window's procedure
};

struct ISubclass : IUnknown {
    static constexpr IID iid = makeGuid("{71A2702E-C7D8-11D2-BEF8-525400DFB47A}");
    virtual HRESULT get_MsgResponse(EMsgResponse* response) = 0;
    virtual HRESULT put_MsgResponse(EMsgResponse response) = 0;
    // The message's result when the sink answers it (emrConsume).
    virtual HRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
};

namespace SubclassManager {

// E_INVALIDARG for no sink or no window; attaching the same sink twice changes nothing.
HRESULT AttachMessage(ISubclass* sink, HWND hwnd, UINT message);
HRESULT DetachMessage(ISubclass* sink, HWND hwnd, UINT message);
// Whether any sink is attached to that window.
bool IsSubclassed(HWND hwnd);

} // namespace SubclassManager
