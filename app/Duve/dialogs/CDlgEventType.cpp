/*
 * Offers three picture buttons and turns the one clicked into a type and sub-type pair. The
 * constructor's flag picks one of two tables, and both the set-up of labels and pictures and the
 * handling of a click index that same table, so what a button shows and what it returns stay
 * together. A click stores the pair and ends the dialog with IDOK.
 */
#include "app/Duve/dialogs/CDlgEventType.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/controls/ImageApi.h"

BEGIN_MESSAGE_MAP(CDlgEventType, CDialog)
    ON_BN_CLICKED(IDC_EVENT_TYPE_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_EVENT_TYPE_SECOND, OnSecond)
    ON_BN_CLICKED(IDC_EVENT_TYPE_THIRD, OnThird)
END_MESSAGE_MAP()

namespace {

struct Choice {
    UINT label;
    const char* text;
    int picture;
    int type;
    int subType;
};

// Per flag, the three buttons in order; a sub-type choice keeps the reflective type.
constexpr Choice kInsertChoices[] = {
    {IDS_EVENT_TYPE_POSITIVE, "Positive", IDI_TYPE_POSITIVE, 1, 0},
    {IDS_EVENT_TYPE_REFLECTIVE, "Reflective", IDI_TYPE_REFLECTIVE, 3, 0},
    {IDS_EVENT_TYPE_NON_REFLECTIVE, "Non-Reflective", IDI_TYPE_NON_REFLECTIVE, 2, 0},
};
constexpr Choice kReflectiveChoices[] = {
    {IDS_EVENT_TYPE_REFLECTIVE, "Reflective", IDI_TYPE_REFLECTIVE, 3, 0},
    {IDS_EVENT_TYPE_ECHO, "Echo", IDI_TYPE_ECHO, 3, 1},
    {IDS_EVENT_TYPE_POSSIBLE_ECHO, "Possible Echo", IDI_TYPE_POSSIBLE_ECHO, 3, 2},
};
// Both arrays run parallel to the choice tables: entry i of each belongs to the same button.
constexpr int kButtons[] = {IDC_EVENT_TYPE_FIRST, IDC_EVENT_TYPE_SECOND, IDC_EVENT_TYPE_THIRD};
constexpr int kLabels[] = {IDC_EVENT_TYPE_LABEL_1, IDC_EVENT_TYPE_LABEL_2, IDC_EVENT_TYPE_LABEL_3};

} // namespace

CDlgEventType::CDlgEventType(CWnd* parent, bool reflectiveChoices)
    : CDialog(IDD_EVENT_TYPE, parent), m_bReflectiveChoices(reflectiveChoices)
{
}

BOOL CDlgEventType::OnInitDialog()
{
    CDialog::OnInitDialog();
    const Choice* choices = m_bReflectiveChoices ? kReflectiveChoices : kInsertChoices;
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(kLabels[i], CString(ProgramString(choices[i].label, choices[i].text)));
        const HICON picture = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(choices[i].picture));
        ::SendMessageW(::GetDlgItem(m_hWnd, kButtons[i]), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
    }
    return TRUE;
}

void CDlgEventType::Choose(int button)
{
    // The index is 0 to 2, as passed by the three click handlers, and is not range-checked; with
    // the reflective table, button 2 gives type 3 and sub-type 2.
    const Choice& choice = (m_bReflectiveChoices ? kReflectiveChoices : kInsertChoices)[button];
    m_nType = choice.type;
    m_nSubType = choice.subType;
    EndDialog(IDOK);
}
