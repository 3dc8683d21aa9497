#pragma once
// The animation control's wrapper: a clip (an animated GIF in an RCDATA resource, or a file)
// played on the control's thread.

#include "platform/controls/ControlsApi.h"
#include "platform/framework/CWnd.h"

class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The clip of a resource along the resource chain.
    BOOL Open(UINT id);
    // A clip file, or (for a name the resource chain knows) that resource.
    BOOL Open(LPCTSTR name);
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, 0)); }
    // repeat -1: for ever; to -1: to the last frame.
    BOOL Play(UINT from, UINT to, UINT repeat)
    {
        return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to)));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL IsPlaying() const { return static_cast<BOOL>(SendMessage(ACM_ISPLAYING)); }
};
