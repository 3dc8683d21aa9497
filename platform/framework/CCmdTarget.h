#pragma once
// The base of everything that receives commands: its message map and the command routing.

#include "platform/framework/CObject.h"
#include "platform/framework/MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Runs the handler of a command (nCode CN_COMMAND, a control notification code,
    // CN_UPDATE_COMMAND_UI, or MAKELONG(notify code, WM_NOTIFY)); with handlerInfo, only tells
    // whether there is one. Routing classes override it to pass the command on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message (a plain message, or a reflected one with its code), from
    // this class up through its bases.
    const AFX_MSGMAP_ENTRY* findMessageEntry(UINT message, UINT code) const;
    const AFX_MSGMAP_ENTRY* findCommandEntry(UINT message, UINT code, UINT id) const;
};
