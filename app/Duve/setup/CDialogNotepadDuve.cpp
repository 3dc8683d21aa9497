#include "app/Duve/setup/CDialogNotepadDuve.h"

#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/NotepadResource.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "platform/framework/CRect.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <initializer_list>

BEGIN_MESSAGE_MAP(CDialogNotepadDuve, CDialog)
    ON_BN_CLICKED(IDC_NOTEPAD_UPDATE, OnUpdateCableSetup)
    ON_BN_CLICKED(IDC_NOTEPAD_RECALL, OnRecallFromCableSetup)
    ON_BN_CLICKED(IDC_NOTEPAD_CLEAR, OnClearFields)
END_MESSAGE_MAP()

namespace {

using NL = CDataNotepadDuve;

CString loadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

CDialogNotepadDuve::CDialogNotepadDuve(CWnd* parent, DWORD flags, CSerializableMultipleSetupCable* cables,
    BOOL cableButtons)
    : CDialog(kTemplate, parent), m_flags(flags), m_pCables(cables), m_bCableButtons(cableButtons), m_sheet(flags)
{
}

CDialogNotepadDuve::~CDialogNotepadDuve() = default;

void CDialogNotepadDuve::SetData(CDataNotepadDuve* data, const CString& path)
{
    m_pData = data;
    m_strPath = path;
}

int CDialogNotepadDuve::GetActivePage() const
{
    return m_sheet.GetSafeHwnd() ? m_sheet.GetActiveIndex() : m_nActivePage;
}

void CDialogNotepadDuve::show(int id, bool visible)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

BOOL CDialogNotepadDuve::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CRect place;
    GetWindowRect(&place);
    if (place.top < 0)
        SetWindowPos(nullptr, place.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_boxFont.CreatePointFont(90, "Tahoma");

    show(IDC_NOTEPAD_RECALL, m_bRecallAllowed);
    GetDlgItem(IDC_NOTEPAD_RECALL)->EnableWindow(m_bRecallAllowed);
    // Without a cable list there is nothing to update or recall.
    const bool readOnly = (m_flags & CNotepadPageDuve::kReadOnly) != 0;
    const bool noCableButtons = !m_pCables || (!m_bCableButtons && !m_bCableSetupReachable);
    if (readOnly)
        show(IDC_NOTEPAD_CLEAR, false);
    if (readOnly || noCableButtons) {
        show(IDC_NOTEPAD_RECALL, false);
        show(IDC_NOTEPAD_UPDATE, false);
    }

    CWnd* area = GetDlgItem(IDC_NOTEPAD_SHEET_PLACE);
    CRect rect;
    area->GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_sheet.Create(WS_CHILD | WS_TABSTOP, rect, this);
    m_sheet.SetWindowPos(area, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_pData) {
        for (int page = 0; page < 3; ++page)
            m_sheet.Page(page)->Fill(*m_pData);
    }
    m_sheet.FiberPage().OfferLine(NL::FiberId, m_strFiberText);
    m_sheet.JobPage().OfferLine(NL::JobId, m_strJobText);
    m_sheet.CommentPage().OfferLine(NL::Comment, m_strCommentText);
    m_sheet.SetActivePage(m_nActivePage >= 0 && m_nActivePage < 3 ? m_nActivePage : 0);
    // Selecting the tab already current shows nothing: the start page is shown here.
    CWnd* start = m_sheet.GetPage(m_sheet.GetActiveIndex());
    start->EnableWindow(TRUE);
    start->ShowWindow(SW_SHOW);
    m_sheet.ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialogNotepadDuve::TakeSheetTexts()
{
    m_strFiberText = m_sheet.FiberPage().GetLine(NL::FiberId);
    m_strCommentText = m_sheet.CommentPage().GetLine(NL::Comment);
}

void CDialogNotepadDuve::OnOK()
{
    m_nActivePage = m_sheet.GetActiveIndex();
    TakeSheetTexts();
    if (m_pData) {
        for (int page = 0; page < 3; ++page)
            m_sheet.Page(page)->Store(*m_pData);
    }
    CDialog::OnOK();
}

int CDialogNotepadDuve::ask(UINT textId)
{
    CMultlangMessageBox box(loadText(textId), "", MB_YESNO | MB_ICONQUESTION, 0, &m_boxFont, nullptr);
    return box.DoModal(this);
}

void CDialogNotepadDuve::showMessage(const CString& text, const CString& caption, UINT style)
{
    CMultlangMessageBox box(text, caption, style, 0, &m_boxFont, nullptr);
    box.DoModal(this);
}

void CDialogNotepadDuve::afterAction(int buttonId)
{
    m_sheet.ShowWindow(SW_SHOW);
    if (CWnd* button = GetDlgItem(buttonId))
        button->SetFocus();
}

// The identification becomes part of file names: none of the characters a name cannot hold.
bool CDialogNotepadDuve::identifiersValid()
{
    CPPNotepadFiberDuve& fiber = m_sheet.FiberPage();
    for (const int line : {NL::CableId, NL::LocationA, NL::LocationB, NL::SubsetId, NL::FiberId, NL::ColorId}) {
        if (cable_texts::HasInvalidCharacters(fiber.GetLine(line))) {
            showMessage(loadText(IDS_NOTEPAD_INVALID_CHARACTERS), loadText(IDS_COLOR_ERROR_CAPTION), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

// A list whose first cable has no identifier is being set up: its current cable takes the fields.
CSerializableSetupCable& CDialogNotepadDuve::cableToUpdate()
{
    CSerializableMultipleSetupCable& cables = *m_pCables;
    if (cables.GetCount() == 0)
        cables.AddCable(CSerializableSetupCable(cables.GetColourCodeListPath()));
    if (cables.GetCable(0).GetInfo().m_cableId.IsEmpty())
        return cables.GetCurrentCable();
    const CString identifier = m_sheet.FiberPage().GetLine(NL::CableId);
    LONG index = cables.FindCable(identifier);
    if (index < 0) {
        CSerializableSetupCable cable(cables.GetColourCodeListPath());
        cable.GetInfo().m_cableId = identifier;
        cables.AddCable(cable);
        index = cables.GetCount() - 1;
    }
    cables.SetCurrentIndex(index);
    return cables.GetCurrentCable();
}

void CDialogNotepadDuve::OnUpdateCableSetup()
{
    if (!m_pCables || ask(IDS_NOTEPAD_UPDATE_QUESTION) != IDYES || !identifiersValid())
        return;
    CSerializableSetupCable& cable = cableToUpdate();
    const CNotepadPageDuve& fiber = m_sheet.FiberPage();
    auto& info = cable.GetInfo();
    info.m_cableId = fiber.GetLine(NL::CableId);
    info.m_locationA = fiber.GetLine(NL::LocationA);
    info.m_locationB = fiber.GetLine(NL::LocationB);
    info.m_cableMaker = fiber.GetLine(NL::CableMaker);
    info.m_fiberType = fiber.GetLine(NL::FiberType);
    const CNotepadPageDuve& job = m_sheet.JobPage();
    auto& record = cable.GetJobComments();
    record.m_jobId = job.GetLine(NL::JobId);
    record.m_contractor = job.GetLine(NL::Contractor);
    record.m_customer = job.GetLine(NL::Customer);
    record.m_reason = job.GetLine(NL::Reason);
    record.m_operatorA = job.GetLine(NL::OperatorA);
    record.m_operatorB = job.GetLine(NL::OperatorB);
    record.m_comments = m_sheet.CommentPage().GetLine(NL::Comment);
    afterAction(IDC_NOTEPAD_UPDATE);
}

void CDialogNotepadDuve::OnRecallFromCableSetup()
{
    if (!m_pCables || m_pCables->GetCount() == 0 || ask(IDS_NOTEPAD_RECALL_QUESTION) != IDYES)
        return;
    CSerializableSetupCable& cable = m_pCables->GetCurrentCable();
    const auto& info = cable.GetInfo();
    CNotepadPageDuve& fiber = m_sheet.FiberPage();
    fiber.SetLine(NL::CableId, info.m_cableId);
    fiber.SetLine(NL::LocationA, info.m_locationA);
    fiber.SetLine(NL::LocationB, info.m_locationB);
    fiber.SetLine(NL::CableMaker, info.m_cableMaker);
    fiber.SetLine(NL::FiberType, info.m_fiberType);
    fiber.SetLine(NL::FiberId, cable.GetFiber().GetFiberName());
    fiber.SetLine(NL::ColorId, info.GetColorAbbreviation(cable.GetFiber().m_number));
    fiber.SetLine(NL::SubsetId, cable.GetRibbon().GetRibbonName());
    const auto& record = cable.GetJobComments();
    CNotepadPageDuve& job = m_sheet.JobPage();
    job.SetLine(NL::JobId, record.m_jobId);
    job.SetLine(NL::Contractor, record.m_contractor);
    job.SetLine(NL::Customer, record.m_customer);
    job.SetLine(NL::Reason, record.m_reason);
    job.SetLine(NL::OperatorA, record.m_operatorA);
    job.SetLine(NL::OperatorB, record.m_operatorB);
    m_sheet.CommentPage().SetLine(NL::Comment, record.m_comments);
    afterAction(IDC_NOTEPAD_RECALL);
}

void CDialogNotepadDuve::OnClearFields()
{
    if (ask(IDS_NOTEPAD_CLEAR_QUESTION) != IDYES)
        return;
    for (int page = 0; page < 3; ++page)
        m_sheet.Page(page)->ClearEditable();
    afterAction(IDC_NOTEPAD_CLEAR);
}
