/*
 * Lets the user choose, add and delete cables by identifier. Add and Delete change the cable list
 * at once, so Cancel does not undo them; OK makes the typed identifier's cable current. List rows
 * and cables are matched by identifier text, never by index. OnTextChanged keeps the selection and
 * the buttons in step with the edit, so the handlers that change the text end up there.
 */
#include "app/Duve/setup/CSetupCableID.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

BEGIN_MESSAGE_MAP(CSetupCableID, CDialog)
    ON_EN_CHANGE(IDC_CABLE_ID_TEXT, OnTextChanged)
    ON_LBN_SELCHANGE(IDC_CABLE_ID_LIST, OnListChanged)
    ON_BN_CLICKED(IDC_CABLE_ID_ADD, OnAdd)
    ON_BN_CLICKED(IDC_CABLE_ID_DELETE, OnDelete)
END_MESSAGE_MAP()

CSetupCableID::CSetupCableID(CWnd* parent, CSerializableMultipleSetupCable& cables, Question question)
    : CDialog(IDD_CABLE_ID, parent), m_cables(cables), m_question(std::move(question))
{
}

BOOL CSetupCableID::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_CABLE_ID_LIST, this);
    m_touchFields.Attach(*this, {{IDC_CABLE_ID_TEXT}});
    SendDlgItemMessage(IDC_CABLE_ID_TEXT, EM_LIMITTEXT, kLongestIdentifier, 0);
    for (LONG cable = 0; cable < m_cables.GetCount(); ++cable) {
        const CString& identifier = m_cables.GetCable(cable).GetInfo().m_cableId;
        // Nameless cables are left out, so row and cable numbers can differ: with a nameless cable
        // 0 and "A" as cable 1, "A" is in row 0.
        if (!identifier.IsEmpty())
            m_list.AddString(identifier);
    }
    const CString current = m_cables.GetCount() > 0 ? m_cables.GetCurrentCable().GetInfo().m_cableId : CString();
    SetDlgItemText(IDC_CABLE_ID_TEXT, current);
    OnTextChanged();
    return TRUE;
}

CString CSetupCableID::text() const
{
    CString value;
    GetDlgItemText(IDC_CABLE_ID_TEXT, value);
    return value;
}

void CSetupCableID::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

// Compares whole identifiers, so "A1" does not match "A10"; -1 means not listed.
int CSetupCableID::entryOf(const CString& identifier) const
{
    for (int entry = 0; entry < m_list.GetCount(); ++entry) {
        CString listed;
        m_list.GetText(entry, listed);
        if (listed == identifier)
            return entry;
    }
    return -1;
}

void CSetupCableID::makeCurrent(const CString& identifier)
{
    const LONG cable = m_cables.FindCable(identifier);
    if (cable >= 0)
        m_cables.SetCurrentIndex(cable);
}

// An empty text disables all three buttons, a listed one selects its row and allows Delete and OK,
// and a new one allows only Add. A new identifier must therefore be added before OK can take it.
void CSetupCableID::OnTextChanged()
{
    const CString typed = text();
    const int entry = typed.IsEmpty() ? -1 : entryOf(typed);
    if (entry >= 0)
        m_list.SetCurSel(entry);
    enable(IDC_CABLE_ID_ADD, entry < 0 && !typed.IsEmpty());
    enable(IDC_CABLE_ID_DELETE, entry >= 0);
    enable(IDOK, entry >= 0);
}

void CSetupCableID::OnListChanged()
{
    const int entry = m_list.GetCurSel();
    if (entry < 0)
        return;
    CString chosen;
    m_list.GetText(entry, chosen);
    SetDlgItemText(IDC_CABLE_ID_TEXT, chosen);
    enable(IDC_CABLE_ID_DELETE, true);
}

bool CSetupCableID::validate()
{
    if (!cable_texts::HasInvalidCharacters(text()))
        return true;
    m_question(CSetupPage::LoadText(IDS_INVALID_CHARACTERS), MB_OK | MB_ICONERROR);
    GetDlgItem(IDC_CABLE_ID_TEXT)->SetFocus();
    return false;
}

void CSetupCableID::OnAdd()
{
    if (!validate() || entryOf(text()) >= 0)
        return;
    CString identifier = text();
    identifier.TrimLeft(" ");
    // A text of spaces alone passes the checks above but is empty once trimmed, so nothing is
    // added.
    if (identifier.IsEmpty())
        return;
    CSerializableSetupCable& current = m_cables.GetCurrentCable();
    // A nameless current cable just receives the identifier. Otherwise the new cable is a copy of
    // the current one, with all its settings and only the identifier changed.
    if (current.GetInfo().m_cableId.IsEmpty()) {
        current.GetInfo().m_cableId = identifier;
    } else {
        CSerializableSetupCable copy = current;
        copy.GetInfo().m_cableId = identifier;
        m_cables.AddCable(copy);
    }
    m_list.AddString(identifier);
    SetDlgItemText(IDC_CABLE_ID_TEXT, identifier);
    OnTextChanged();
}

void CSetupCableID::OnDelete()
{
    const int entry = m_list.GetCurSel();
    if (entry < 0)
        return;
    CString identifier;
    m_list.GetText(entry, identifier);
    CString question;
    // The loaded text serves as the format string, so a translation must keep its one string
    // placeholder.
    question.Format(CSetupPage::LoadText(IDS_DELETE_CABLE_QUESTION).GetString(), identifier.GetString());
    if (m_question(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_list.DeleteString(static_cast<UINT>(entry));
    m_cables.RemoveCable(m_cables.FindCable(identifier));
    // The first listed cable becomes current after a deletion.
    if (m_list.GetCount() > 0) {
        CString first;
        m_list.GetText(0, first);
        makeCurrent(first);
        SetDlgItemText(IDC_CABLE_ID_TEXT, first);
    } else {
        // An empty list box can still leave a nameless cable in the list. A blank one is added
        // only when none remains, so there is always a current cable.
        if (m_cables.GetCount() == 0)
            m_cables.AddCable(CSerializableSetupCable(m_cables.GetColourCodeListPath()));
        m_cables.SetCurrentIndex(0);
        SetDlgItemText(IDC_CABLE_ID_TEXT, "");
    }
    OnTextChanged();
}

void CSetupCableID::OnOK()
{
    if (!validate())
        return;
    const CString chosen = text();
    if (m_list.GetCount() > 0 && m_cables.FindCable(chosen) >= 0) {
        // A nameless current cable is dropped once a named one is chosen. Removal shifts the
        // indices, so makeCurrent searches again: with the nameless cable at 0 and the chosen one
        // at 2, the chosen one is found at 1.
        if (m_cables.GetCurrentCable().GetInfo().m_cableId.IsEmpty())
            m_cables.RemoveCable(m_cables.GetCurrentIndex());
        makeCurrent(chosen);
    }
    EndDialog(IDOK);
}
