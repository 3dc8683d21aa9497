/*
 * Makes dialogs from a resource or an in-memory template and runs them modally or modelessly.
 * DoModal and the Create calls all end in createFromTemplate, which leaves the object in a
 * thread-local variable so that AfxDlgProc can subclass the window at its first message. On
 * WM_INITDIALOG that procedure runs OnInitDialog and then centres a modal pop-up left unplaced.
 * DoModal pumps messages until EndDialog sets m_bEnded, the window or its owner goes, or the pump
 * stops, and then returns m_nModalResult.
 */
#include "platform/framework/CDialog.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/ModalLoops.h"

#include <cstring>
#include <optional>
#include <span>
#include <utility>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog being made on this thread, attached on the first message its procedure sees.
thread_local CDialog* t_creatingDialog = nullptr;

// The style of a template in memory: after the signature of an extended one.
bool isChildTemplate(LPCDLGTEMPLATEW dialogTemplate)
{
    const auto* words = reinterpret_cast<const WORD*>(dialogTemplate);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD style = 0;
    // An extended template holds version, signature, help id and extended style first, 2 + 2 + 4 +
    // 4 = 12 bytes, before its style; a plain one starts with the style.
    std::memcpy(&style, reinterpret_cast<const BYTE*>(dialogTemplate) + (extended ? 12 : 0), sizeof style);
    return (style & WS_CHILD) != 0;
}

// The dialog being initialised on this thread, and whether its initialisation placed it: a move
// to where it already stood (the top-left corner, above a field low on the screen) places it too.
thread_local HWND t_initialising = nullptr;
thread_local bool t_placed = false;

// A modal pop-up that its initialisation neither moved nor showed is centred on its owner, as the
// framework centres its dialogs; the template's place is kept by children and modeless dialogs.
void centreWhenNotPlaced(CWnd& dialog, const RECT& before)
{
    if (dialog.GetStyle() & (WS_VISIBLE | WS_CHILD))
        return;
    RECT now {};
    ::GetWindowRect(dialog.m_hWnd, &now);
    if (t_placed || now.left != before.left || now.top != before.top)
        return;
    HWND owner = ::GetWindow(dialog.m_hWnd, GW_OWNER);
    // DoModal disables the owner before it makes the window, so an owner still enabled here marks
    // a modeless dialog, which keeps its template's place.
    if (owner && ::IsWindowEnabled(owner))
        return;
    dialog.CenterWindow();
}

} // namespace

std::optional<DialogTemplate> AfxLoadDialogTemplate(LPCWSTR name)
{
    HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC resource = FindResourceW(module, name, RT_DIALOG);
    if (!resource)
        return std::nullopt;
    const void* data = LockResource(LoadResource(module, resource));
    DWORD size = SizeofResource(module, resource);
    if (!data || size == 0)
        return std::nullopt;
    return DialogTemplate::parse(std::span<const BYTE>(static_cast<const BYTE*>(data), size));
}

INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    CDialog* dialog = t_creatingDialog;
    // Only for WM_INITDIALOG is lParam the creation parameter; in other messages it means
    // something else and must not be cast to a CDialog.
    if (message == WM_INITDIALOG && !dialog)
        dialog = reinterpret_cast<CDialog*>(lParam);
    if (dialog && !CWnd::FromHandlePermanent(hwnd)) {
        // Cleared before anything else runs, so that another dialog made on this thread from here
        // on is not attached to this object.
        t_creatingDialog = nullptr;
        dialog->SubclassWindow(hwnd);
    }
    // A change of size or z-order alone carries SWP_NOMOVE and does not count as placing the
    // dialog.
    if (message == WM_WINDOWPOSCHANGING && hwnd == t_initialising
        && !(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE))
        t_placed = true;
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* attached = dynamicDowncast<CDialog>(CWnd::FromHandlePermanent(hwnd));
    if (!attached)
        return TRUE;
    RECT before {};
    ::GetWindowRect(hwnd, &before);
    // OnInitDialog may make further dialogs, whose own WM_INITDIALOG passes through here; the
    // outer dialog's handle and flag are kept and put back afterwards.
    const HWND outer = std::exchange(t_initialising, hwnd);
    const bool outerPlaced = std::exchange(t_placed, false);
    const BOOL result = attached->OnInitDialog();
    centreWhenNotPlaced(*attached, before);
    t_initialising = outer;
    t_placed = outerPlaced;
    // TRUE lets the dialog manager set the initial focus; FALSE says that OnInitDialog has set it.
    return result;
}

CDialog::CDialog(UINT idTemplate, CWnd* parent) : m_nIDHelp(idTemplate), m_pParentWnd(parent), m_nIDTemplate(idTemplate)
{
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent), m_strTemplateName(templateName) { }

INT_PTR CDialog::DoModal()
{
    HWND owner = ownerWindow();
    win::DisabledOwners disabled(owner);
    // Reset before the window is made, because OnInitDialog may already call EndDialog. With
    // EndDialog(5) there, the loop below runs no pass and DoModal returns 5.
    m_bEnded = false;
    // Stays -1 when no window could be made or the pump stops before EndDialog is called.
    m_nModalResult = -1;
    HWND hwnd = createFromTemplate(owner);
    std::optional<win::ModalLoopScope> loop;
    if (hwnd) {
        loop.emplace(hwnd);
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        while (!m_bEnded && ::IsWindow(hwnd) && !win::endedWithOwner(hwnd)) {
            if (!AfxPumpMessage())
                break;
        }
        // Losing the dialog through its owner counts as a cancel, unless EndDialog has already
        // given a result.
        if (!m_bEnded && win::endedWithOwner(hwnd))
            m_nModalResult = IDCANCEL;
    }
    // The owner comes back before the dialog goes, so that it takes the activation.
    disabled.restore();
    if (owner && ::IsWindowVisible(owner))
        ::SetActiveWindow(owner);
    // The window may be gone already, since its destruction is one of the ways out of the loop.
    if (::IsWindow(hwnd))
        DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT idTemplate, CWnd* parent)
{
    m_nIDTemplate = idTemplate;
    m_nIDHelp = idTemplate;
    m_strTemplateName.Empty();
    // createFromTemplate prefers a template in memory, so a pointer left from InitModalIndirect
    // would win over the id.
    m_lpDialogTemplate = nullptr;
    m_pParentWnd = parent;
    return createFromTemplate(ownerWindow()) != nullptr;
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    m_nIDTemplate = 0;
    m_strTemplateName = templateName;
    m_lpDialogTemplate = nullptr;
    m_pParentWnd = parent;
    return createFromTemplate(ownerWindow()) != nullptr;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent)
{
    if (!InitModalIndirect(dialogTemplate, parent))
        return FALSE;
    return createFromTemplate(ownerWindow()) != nullptr;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEW dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate)
        return FALSE;
    m_lpDialogTemplate = dialogTemplate;
    m_nIDTemplate = 0;
    m_strTemplateName.Empty();
    m_pParentWnd = parent;
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    // The result is stored before the loop is told to end, as DoModal returns this member and not
    // the value given to ::EndDialog.
    m_nModalResult = result;
    m_bEnded = true;
    win::endModalLoop(m_hWnd);
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed validation leaves the dialog open for correction.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                 (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    // IsDialogMessageW dispatches what it handles itself, so a true result means the message must
    // not be dispatched again.
    return input && ::IsDialogMessageW(m_hWnd, msg);
}

void CDialog::NextDlgCtrl() const
{
    // WM_NEXTDLGCTL is sent in place of a plain SetFocus because it also updates the default
    // button; TRUE says that wParam is a window handle.
    if (HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE))
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

void CDialog::PrevDlgCtrl() const
{
    if (HWND previous = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE))
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(previous), TRUE);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }

HWND CDialog::createFromTemplate(HWND owner)
{
    if (m_lpDialogTemplate) {
        if (isChildTemplate(m_lpDialogTemplate) && m_pParentWnd)
            owner = m_pParentWnd->m_hWnd;
        t_creatingDialog = this;
        HWND hwnd = CreateDialogIndirectParamW(AfxGetResourceHandle(), m_lpDialogTemplate, owner, &AfxDlgProc,
                                               reinterpret_cast<LPARAM>(this));
        // Creation can fail before the procedure has seen a message; a pointer left behind would
        // attach this object to the next dialog.
        t_creatingDialog = nullptr;
        return hwnd;
    }
    std::u16string name = m_strTemplateName.toUtf16();
    // An id of 0 selects the name, whose UTF-16 text must live until the last use of resourceName
    // below.
    LPCWSTR resourceName = m_nIDTemplate ? MAKEINTRESOURCEW(static_cast<WORD>(m_nIDTemplate)) : name.c_str();
    auto dialogTemplate = AfxLoadDialogTemplate(resourceName);
    if (!dialogTemplate)
        return nullptr;
    HINSTANCE module = AfxFindResourceHandle(resourceName, RT_DIALOG);
    // A child dialog (a page) lives in its parent, not in the top-level window above it.
    if ((dialogTemplate->style & WS_CHILD) && m_pParentWnd)
        owner = m_pParentWnd->m_hWnd;
    t_creatingDialog = this;
    HWND hwnd = CreateDialogFromTemplate(*dialogTemplate, module, owner, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    t_creatingDialog = nullptr;
    return hwnd;
}

HWND CDialog::ownerWindow() const
{
    return GetSafeOwner(m_pParentWnd);
}
