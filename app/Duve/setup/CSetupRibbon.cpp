/*
 * Connects the ribbon template's controls and the ribbon record to the shared numbering dialog.
 * Clicks and edit notifications are forwarded to the base handlers, and the "use subset" box
 * switches all numbering controls on or off. The base calls `Read` while it initialises and
 * `Write` once OK has passed its check.
 */
#include "app/Duve/setup/CSetupRibbon.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupCableRibbon.h"

namespace {

// Filled by position, so the order must match the fields of `Controls`. The base refers to this
// table for the life of the dialog, which a constant at namespace scope allows.
constexpr CSetupNumbering::Controls kRibbonControls = { IDC_RIBBON_NAME_LABEL, IDC_RIBBON_NAME, IDC_RIBBON_START,
    IDC_RIBBON_DIGITS_LABEL, IDC_RIBBON_DIGITS_DOWN, IDC_RIBBON_DIGITS, IDC_RIBBON_DIGITS_UP, IDC_RIBBON_NO_INCREMENT,
    IDC_RIBBON_INCREMENT, IDC_RIBBON_DECREMENT, IDC_RIBBON_INCREMENT_GROUP, IDC_RIBBON_CONTINUOUS,
    IDC_RIBBON_BY_SUBSET, IDC_RIBBON_SUBSET_GROUP, IDC_RIBBON_SIZE_4, IDC_RIBBON_SIZE_OTHER, IDC_RIBBON_OTHER_DOWN,
    IDC_RIBBON_OTHER, IDC_RIBBON_OTHER_UP };

} // namespace

// The size buttons share one handler through their id range; the other buttons each have their
// own.
BEGIN_MESSAGE_MAP(CSetupRibbon, CSetupNumbering)
    ON_BN_CLICKED(IDC_USE_SUBSET, OnUseSubset)
    ON_BN_CLICKED(IDC_RIBBON_NO_INCREMENT, OnNoIncrement)
    ON_BN_CLICKED(IDC_RIBBON_INCREMENT, OnIncrement)
    ON_BN_CLICKED(IDC_RIBBON_DECREMENT, OnDecrement)
    ON_BN_CLICKED(IDC_RIBBON_CONTINUOUS, OnContinuous)
    ON_BN_CLICKED(IDC_RIBBON_BY_SUBSET, OnBySubset)
    ON_COMMAND_RANGE(IDC_RIBBON_SIZE_4, IDC_RIBBON_SIZE_OTHER, OnSize)
    ON_BN_CLICKED(IDC_RIBBON_DIGITS_DOWN, OnDigitsDown)
    ON_BN_CLICKED(IDC_RIBBON_DIGITS_UP, OnDigitsUp)
    ON_BN_CLICKED(IDC_RIBBON_OTHER_DOWN, OnOtherDown)
    ON_BN_CLICKED(IDC_RIBBON_OTHER_UP, OnOtherUp)
    ON_EN_KILLFOCUS(IDC_RIBBON_NAME, OnNameLeft)
    ON_EN_KILLFOCUS(IDC_RIBBON_START, OnStartLeft)
    ON_EN_CHANGE(IDC_RIBBON_START, OnStartChanged)
    ON_EN_KILLFOCUS(IDC_RIBBON_DIGITS, OnDigitsLeft)
    ON_EN_CHANGE(IDC_RIBBON_DIGITS, OnDigitsChanged)
    ON_EN_KILLFOCUS(IDC_RIBBON_OTHER, OnOtherLeft)
END_MESSAGE_MAP()

CSetupRibbon::CSetupRibbon(CWnd* parent, CSerializableSetupCableRibbon& ribbon)
    : CSetupNumbering(IDD_SETUP_RIBBON, parent, kRibbonControls), m_ribbon(ribbon)
{
}

BOOL CSetupRibbon::OnInitDialog()
{
    // Must come before the base initialisation, which copies the prefix into the name edit through
    // `Read`.
    if (m_ribbon.m_prefix == kDefaultNamePrefix)
        m_ribbon.m_prefix = CSetupPage::LoadText(IDS_SUBSET_WORD);
    CSetupNumbering::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_USE_SUBSET, m_ribbon.m_inUse ? BST_CHECKED : BST_UNCHECKED);
    // Needs the state and the controls that the base has just set up.
    EnableNumbering(m_ribbon.m_inUse != 0);
    return TRUE;
}

void CSetupRibbon::OnUseSubset() { EnableNumbering(checked(IDC_USE_SUBSET)); }

// The distance from the first size button is the choice: 0 to 3 for the fixed sizes, 4 for
// another. This relies on consecutive ids.
void CSetupRibbon::OnSize(UINT id) { OnSizeChoice(static_cast<int>(id) - IDC_RIBBON_SIZE_4); }

CSetupNumbering::Numbering CSetupRibbon::Read() const
{
    // By position: name, start, digits, mode, subset flag, choice, size.
    return { m_ribbon.m_prefix, m_ribbon.m_number, m_ribbon.m_digits, m_ribbon.m_countingMode,
        m_ribbon.m_numberingRange, m_ribbon.m_countButton, m_ribbon.m_count };
}

void CSetupRibbon::Write(const Numbering& numbering)
{
    // The shared state has no field for this box, so it is read from the control. The window still
    // exists, as the base closes the dialog only after this call.
    m_ribbon.m_inUse = checked(IDC_USE_SUBSET) ? 1 : 0;
    m_ribbon.m_prefix = numbering.name;
    // The edits take at most four digits, and 9999 fits a SHORT.
    m_ribbon.m_number = static_cast<SHORT>(numbering.start);
    m_ribbon.m_digits = numbering.digits;
    m_ribbon.m_countingMode = static_cast<SHORT>(numbering.mode);
    m_ribbon.m_numberingRange = static_cast<SHORT>(numbering.bySubset);
    m_ribbon.m_countButton = static_cast<SHORT>(numbering.choice);
    m_ribbon.m_count = static_cast<SHORT>(numbering.size);
}
