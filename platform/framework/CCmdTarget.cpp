/*
 * Looks up handlers in the chain of message maps, from the most derived class to this one, whose
 * map has no base and ends the walk. OnCmdMsg uses the command search to run a handler or merely
 * report it.
 */
#include "platform/framework/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The single empty entry is the terminator: both searches stop at a null pfn.
    static const AFX_MSGMAP_ENTRY entries[] = {{}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::findMessageEntry(UINT message, UINT code) const
{
    // Just these two reflected messages carry a code that must match; for others the code is
    // ignored.
    bool reflectedWithCode = message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            UINT entryMessage = entry->pnRegistered ? *entry->pnRegistered : entry->nMessage;
            // A registered message whose number is still 0 is skipped, or it would match message
            // 0.
            if (entryMessage != message || (entry->pnRegistered && entryMessage == 0))
                continue;
            if (reflectedWithCode && entry->nCode != code)
                continue;
            return entry;
        }
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::findCommandEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
            if (entry->nMessage == message && entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    UINT message = WM_COMMAND;
    auto code = static_cast<UINT>(nCode);
    // A notification has both parts packed in nCode: MAKELONG(5, WM_NOTIFY) becomes message
    // WM_NOTIFY with code 5.
    if (HIWORD(code) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD(code);
    }
    const AFX_MSGMAP_ENTRY* entry = findCommandEntry(message, code, nID);
    if (!entry)
        return FALSE;
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        return TRUE;
    }
    entry->pfn(this, nID, reinterpret_cast<LPARAM>(pExtra));
    return TRUE;
}
