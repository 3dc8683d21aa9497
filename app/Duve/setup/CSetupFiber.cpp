/*
 * Fits the shared numbering dialog to the fibre record. The control table tells the base class
 * which controls are its own, the message map leads their events to the shared handlers, and Read
 * and Write translate between the record and the base class's Numbering.
 */
#include "app/Duve/setup/CSetupFiber.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupCableFiber.h"

namespace {

// The values are matched by position, so their order must follow the members of Controls.
constexpr CSetupNumbering::Controls kFiberControls = { IDC_FIBER_NAME_LABEL, IDC_FIBER_NAME, IDC_FIBER_START,
    IDC_FIBER_DIGITS_LABEL, IDC_FIBER_DIGITS_DOWN, IDC_FIBER_DIGITS, IDC_FIBER_DIGITS_UP, IDC_FIBER_NO_INCREMENT,
    IDC_FIBER_INCREMENT, IDC_FIBER_DECREMENT, IDC_FIBER_INCREMENT_GROUP, IDC_FIBER_CONTINUOUS, IDC_FIBER_BY_SUBSET,
    IDC_FIBER_SUBSET_GROUP, IDC_FIBER_SIZE_4, IDC_FIBER_SIZE_OTHER, IDC_FIBER_OTHER_DOWN, IDC_FIBER_OTHER,
    IDC_FIBER_OTHER_UP };

} // namespace

BEGIN_MESSAGE_MAP(CSetupFiber, CSetupNumbering)
    ON_BN_CLICKED(IDC_FIBER_NO_INCREMENT, OnNoIncrement)
    ON_BN_CLICKED(IDC_FIBER_INCREMENT, OnIncrement)
    ON_BN_CLICKED(IDC_FIBER_DECREMENT, OnDecrement)
    ON_BN_CLICKED(IDC_FIBER_CONTINUOUS, OnContinuous)
    ON_BN_CLICKED(IDC_FIBER_BY_SUBSET, OnBySubset)
    ON_COMMAND_RANGE(IDC_FIBER_SIZE_4, IDC_FIBER_SIZE_OTHER, OnSize)
    ON_BN_CLICKED(IDC_FIBER_DIGITS_DOWN, OnDigitsDown)
    ON_BN_CLICKED(IDC_FIBER_DIGITS_UP, OnDigitsUp)
    ON_BN_CLICKED(IDC_FIBER_OTHER_DOWN, OnOtherDown)
    ON_BN_CLICKED(IDC_FIBER_OTHER_UP, OnOtherUp)
    ON_EN_KILLFOCUS(IDC_FIBER_NAME, OnNameLeft)
    ON_EN_KILLFOCUS(IDC_FIBER_START, OnStartLeft)
    ON_EN_CHANGE(IDC_FIBER_START, OnStartChanged)
    ON_EN_KILLFOCUS(IDC_FIBER_DIGITS, OnDigitsLeft)
    ON_EN_CHANGE(IDC_FIBER_DIGITS, OnDigitsChanged)
    ON_EN_KILLFOCUS(IDC_FIBER_OTHER, OnOtherLeft)
END_MESSAGE_MAP()

CSetupFiber::CSetupFiber(CWnd* parent, CSerializableSetupCableFiber& fiber, int option)
    : CSetupNumbering(IDD_SETUP_FIBER, parent, kFiberControls), m_fiber(fiber), m_option(option)
{
}

BOOL CSetupFiber::OnInitDialog()
{
    // This runs before the base class sets up, so that Read already yields the word. The
    // placeholder is looked for anywhere in the prefix, and the whole prefix is replaced.
    if (m_fiber.m_prefix.Find(kDefaultNamePrefix) >= 0)
        m_fiber.m_prefix = CSetupPage::LoadText(IDS_FIBER_WORD);
    CSetupNumbering::OnInitDialog();
    // With a non-zero option this button is off, in keeping with StartMode, which turns mode 0
    // into 1.
    enable(IDC_FIBER_NO_INCREMENT, m_option == 0);
    RunCheckedHandlers();
    return TRUE;
}

// The button's id becomes a choice counted from 0: IDC_FIBER_SIZE_4 gives 0 and the next id 1, so
// the size buttons need consecutive ids.
void CSetupFiber::OnSize(UINT id) { OnSizeChoice(static_cast<int>(id) - IDC_FIBER_SIZE_4); }

CSetupNumbering::Numbering CSetupFiber::Read() const
{
    // Filled by position: the order must follow Numbering's members, which Write reads by name.
    return { m_fiber.m_prefix, m_fiber.m_number, m_fiber.m_digits, m_fiber.m_countingMode, m_fiber.m_numberingRange,
        m_fiber.m_subsetSizeButton, m_fiber.m_subsetSize };
}

void CSetupFiber::Write(const Numbering& numbering)
{
    m_fiber.m_prefix = numbering.name;
    m_fiber.m_number = static_cast<SHORT>(numbering.start);
    m_fiber.m_digits = numbering.digits;
    m_fiber.m_countingMode = static_cast<SHORT>(numbering.mode);
    m_fiber.m_numberingRange = static_cast<SHORT>(numbering.bySubset);
    m_fiber.m_subsetSizeButton = static_cast<SHORT>(numbering.choice);
    m_fiber.m_subsetSize = static_cast<SHORT>(numbering.size);
}
