#pragma once
// The program's questions and notices: Ruro's multilingual box, its button words from the language
// library, in the main frame's font. A frame window keeps no font for WM_GETFONT, so the frame
// tells its font through CProgramFrame.

#include "platform/framework/CString.h"
#include "platform/win/WinTypes.h"

class CFont;
class CWnd;

class CProgramFrame {
public:
    virtual CFont* GetFrameFont() = 0;

protected:
    ~CProgramFrame() = default;
};

// The frame's font, from `owner` or else the main window; none where neither is the program's
// frame (the box then sizes one to the screen).
CFont* ProgramBoxFont(CWnd* owner);
// The box over `owner` (when none, the main window or the pop-up over it the user works in); the result is the button pressed (IDYES...).
int ProgramMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, UINT extra = 0);
