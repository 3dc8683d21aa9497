/*
 * Runs the controls of a numbering dialog from one `Numbering` state. Initialisation reads the
 * state through `Read` and brings it into range; the handlers then change the state and refresh
 * labels and enabled controls from it. The digits decide how numbers are padded, how long the
 * edits may be and how large a number can get, and the subset size in turn limits the digits. Only
 * a valid OK passes the result to `Write`.
 */
#include "app/Duve/setup/CSetupNumbering.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"

#include <algorithm>
#include <string>

namespace {

// Indexed by the choice, 0 to 3; choice 4 has no entry and takes its size from the edit, so each
// use tests for `choice < 4` first.
constexpr LONG kFixedSizes[] = { 4, 8, 12, 24 };
constexpr LONG kMostDigits = 4;

// Sizes 12 and 24 need two digits.
LONG fewestDigitsFor(int choice) { return choice == 2 || choice == 3 ? 2 : 1; }

} // namespace

// The base keeps a reference to `controls`, not a copy, so the table must outlive the dialog.
CSetupNumbering::CSetupNumbering(UINT templateId, CWnd* parent, const Controls& controls)
    : CDialog(templateId, parent), m_ids(controls)
{
}

bool CSetupNumbering::checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void CSetupNumbering::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

CString CSetupNumbering::text(int id) const
{
    CString value;
    GetDlgItemText(id, value);
    return value;
}

LONG CSetupNumbering::largest() const
{
    // Ten to the power of the digits, less one: two digits give 100 - 1 = 99.
    LONG value = 1;
    for (LONG digit = 0; digit < m_state.digits; ++digit)
        value *= 10;
    return value - 1;
}

CString CSetupNumbering::padded(LONG value) const
{
    CString shown;
    // The width comes from the digits, so 7 with three digits is "007". A value with more digits
    // is not cut.
    shown.Format("%0*d", static_cast<int>(m_state.digits), static_cast<int>(value));
    return shown;
}

BOOL CSetupNumbering::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_continuous = CSetupPage::LoadText(IDS_CONTINUOUS);
    m_bySubset = CSetupPage::LoadText(IDS_BY_SUBSET);
    m_state = Read();
    // Mode and choice are used as array indexes and radio button offsets below, so stored values
    // outside their range are pulled in before anything uses them.
    m_state.digits = std::clamp<LONG>(m_state.digits, 1, kMostDigits);
    m_state.mode = StartMode(std::clamp(m_state.mode, 0, 2));
    m_state.choice = std::clamp(m_state.choice, 0, 4);
    SendDlgItemMessage(m_ids.digits, EM_LIMITTEXT, 1, 0);
    SendDlgItemMessage(m_ids.name, EM_LIMITTEXT, kLongestName, 0);
    m_touchFields.Attach(*this, {{m_ids.name}});
    SetDlgItemText(m_ids.name, m_state.name);
    SetDlgItemText(m_ids.digits, CString(std::to_string(m_state.digits).c_str()));
    applyDigits();
    SetDlgItemText(m_ids.start, padded(m_state.start));
    // Ordered by mode, 0 to 2. The call needs the lowest and highest id of the group, and this
    // order need not be the numeric one.
    const int modeIds[] = { m_ids.noIncrement, m_ids.increment, m_ids.decrement };
    ::CheckRadioButton(m_hWnd, std::min({ modeIds[0], modeIds[1], modeIds[2] }),
        std::max({ modeIds[0], modeIds[1], modeIds[2] }), modeIds[m_state.mode]);
    ::CheckRadioButton(m_hWnd, m_ids.continuous, m_ids.bySubset, m_state.bySubset ? m_ids.bySubset : m_ids.continuous);
    ::CheckRadioButton(m_hWnd, m_ids.size4, m_ids.sizeOther, m_ids.size4 + m_state.choice);
    SetDlgItemText(m_ids.other, padded(m_state.size));
    // A fixed choice overrides the stored size, so choice 1 counts with 8 whatever was stored.
    if (m_state.choice < 4)
        m_state.size = kFixedSizes[m_state.choice];
    refreshLabels();
    refreshEnables();
    return TRUE;
}

void CSetupNumbering::RunCheckedHandlers()
{
    // Without numbering the subset settings have no effect, so their handlers are not run;
    // likewise the size handler runs only when counting by subset.
    OnMode(m_state.mode);
    if (m_state.mode == 0)
        return;
    OnSubsetFlag(m_state.bySubset);
    if (m_state.bySubset)
        OnSizeChoice(m_state.choice);
}

// The start and other-size edits hold at most the digits.
void CSetupNumbering::applyDigits()
{
    SendDlgItemMessage(m_ids.start, EM_LIMITTEXT, static_cast<WPARAM>(m_state.digits), 0);
    SendDlgItemMessage(m_ids.other, EM_LIMITTEXT, static_cast<WPARAM>(m_state.digits), 0);
}

void CSetupNumbering::setDigitsRange(LONG lowest, LONG highest)
{
    // The upper bound is clamped against the new lower one, so the range is never empty. Equal
    // bounds pin the digits to one value.
    m_lowestDigits = std::clamp<LONG>(lowest, 1, kMostDigits);
    m_highestDigits = std::clamp<LONG>(highest, m_lowestDigits, kMostDigits);
}

// The numbers keep their last digits: 0012 with two digits is 12.
void CSetupNumbering::setDigits(LONG digits)
{
    // The state changes before the edits do, because setting their text sends change notifications
    // whose handlers work from the state.
    m_state.digits = digits;
    SetDlgItemText(m_ids.digits, CString(std::to_string(digits).c_str()));
    for (const int id : { m_ids.start, m_ids.other }) {
        std::string kept = text(id).GetString();
        if (static_cast<LONG>(kept.size()) > digits)
            kept = kept.substr(kept.size() - static_cast<std::size_t>(digits));
        // Cutting can leave nothing but zeros: "0100" with two digits becomes "00", which is
        // raised to 1 and shown as "01".
        const LONG value = std::max<LONG>(std::atol(kept.c_str()), 1);
        SetDlgItemText(id, padded(value));
    }
    // Another size follows its edit, which may just have been cut; a fixed size does not depend on
    // it.
    if (m_state.choice == 4)
        m_state.size = number(m_ids.other);
    applyDigits();
    refreshEnables();
    refreshLabels();
}

void CSetupNumbering::resetStart()
{
    // With size 8 a start of 8 or more goes back to 1, while 7 stays.
    if (number(m_ids.start) >= m_state.size)
        SetDlgItemText(m_ids.start, padded(1));
}

void CSetupNumbering::refreshLabels()
{
    // With two digits, counting up and size 12, the texts end in "(01 - 99)" and "(01-12, 01-12
    // ,...)". Counting down swaps the ends, and without counting the plain words remain.
    const CString low = padded(1);
    const CString high = padded(largest());
    const CString size = padded(m_state.size % 10000);
    CString continuous = m_continuous;
    CString bySubset = m_bySubset;
    if (m_state.mode == 1) {
        continuous += " (" + low + " - " + high + ")";
        bySubset += " (" + low + "-" + size + ", " + low + "-" + size + " ,...)";
    } else if (m_state.mode == 2) {
        continuous += " (" + high + " - " + low + ")";
        bySubset += " (" + size + "-" + low + ", " + size + "-" + low + ", ...)";
    }
    SetDlgItemText(m_ids.continuous, continuous);
    SetDlgItemText(m_ids.bySubset, bySubset);
    // Another subset size ties the digits to the length of its text, so the digits cannot be
    // changed by hand meanwhile.
    const bool digitsFixed = m_state.bySubset && m_state.choice == 4;
    for (const int id : { m_ids.digits, m_ids.digitsDown, m_ids.digitsUp })
        enable(id, !digitsFixed && ::IsWindowEnabled(::GetDlgItem(m_hWnd, m_ids.name)));
}

void CSetupNumbering::refreshEnables()
{
    // Read from the edit rather than the state, so that typing takes effect before the value is
    // applied. An empty edit counts as 0.
    const LONG digits = number(m_ids.digits);
    // The name edit being enabled serves as the flag for numbering as a whole.
    const bool numbering = ::IsWindowEnabled(::GetDlgItem(m_hWnd, m_ids.name)) != FALSE;
    const bool counting = numbering && m_state.mode != 0;
    const bool bigSize = m_state.choice == 2 || m_state.choice == 3;
    enable(m_ids.incrementGroup, counting);
    enable(m_ids.continuous, counting);
    // Subsets of 12 or 24 cannot be numbered with one digit, so the choice is withheld until there
    // are two.
    enable(m_ids.bySubset, counting && !(bigSize && digits < 2));
    const bool subsets = counting && m_state.bySubset;
    for (const int id : { m_ids.subsetGroup, m_ids.size4, m_ids.size4 + 1, m_ids.sizeOther })
        enable(id, subsets);
    // The third and fourth fixed sizes, 12 and 24.
    for (const int id : { m_ids.size4 + 2, m_ids.size4 + 3 })
        enable(id, subsets && !(m_state.bySubset && digits < 2));
    for (const int id : { m_ids.other, m_ids.otherDown, m_ids.otherUp })
        enable(id, subsets && m_state.choice == 4);
}

void CSetupNumbering::EnableNumbering(bool on)
{
    // The name edit has to be switched before the refresh, which reads its state. Switching on
    // also runs the handlers again, to restore the digits range and the labels.
    for (const int id : { m_ids.name, m_ids.start, m_ids.nameLabel, m_ids.noIncrement, m_ids.increment,
             m_ids.decrement, m_ids.digits, m_ids.digitsDown, m_ids.digitsUp, m_ids.digitsLabel })
        enable(id, on);
    refreshEnables();
    if (on)
        RunCheckedHandlers();
}

void CSetupNumbering::OnMode(int mode)
{
    m_state.mode = mode;
    refreshEnables();
    refreshLabels();
}

void CSetupNumbering::OnSubsetFlag(int bySubset)
{
    m_state.bySubset = bySubset;
    // Continuous counting allows one to four digits. Another size allows just the length of its
    // text, so "030" means three digits; a fixed size sets only a lower bound.
    if (!bySubset)
        setDigitsRange(1, kMostDigits);
    else if (m_state.choice == 4)
        setDigitsRange(text(m_ids.other).GetLength(), text(m_ids.other).GetLength());
    else
        setDigitsRange(fewestDigitsFor(m_state.choice), kMostDigits);
    if (bySubset && m_state.choice < 4)
        SetDlgItemText(m_ids.other, padded(kFixedSizes[m_state.choice]));
    refreshEnables();
    refreshLabels();
}

void CSetupNumbering::OnSizeChoice(int choice)
{
    // A fixed size is copied into the other-size edit; another size is read from it. Either way
    // the digits range follows, and the start is checked against the new size.
    m_state.choice = choice;
    if (choice < 4) {
        m_state.size = kFixedSizes[choice];
        SetDlgItemText(m_ids.other, padded(m_state.size));
        setDigitsRange(fewestDigitsFor(choice), kMostDigits);
    } else {
        m_state.size = number(m_ids.other);
        setDigitsRange(text(m_ids.other).GetLength(), text(m_ids.other).GetLength());
    }
    resetStart();
    refreshEnables();
    refreshLabels();
}

void CSetupNumbering::OnDigitsStep(int delta)
{
    // At the end of the range the clamp returns the present value and nothing is rewritten.
    const LONG digits = std::clamp<LONG>(m_state.digits + delta, m_lowestDigits, m_highestDigits);
    if (digits != m_state.digits)
        setDigits(digits);
}

// The other size runs round: below 1 to the largest number, past it to 1.
void CSetupNumbering::OnOtherStep(int delta)
{
    LONG size = number(m_ids.other) + delta;
    if (size < 1)
        size = largest();
    else if (size > largest())
        size = 1;
    SetDlgItemText(m_ids.other, padded(size));
    m_state.size = size;
    resetStart();
    refreshLabels();
}

void CSetupNumbering::OnNameLeft()
{
    CString name = text(m_ids.name);
    // Only leading blanks are removed, and the edit is rewritten only if there were some.
    name.TrimLeft(" ");
    if (name != text(m_ids.name))
        SetDlgItemText(m_ids.name, name);
}

void CSetupNumbering::OnStartLeft() { SetDlgItemText(m_ids.start, padded(number(m_ids.start))); }

// A digits value outside the range is not applied.
void CSetupNumbering::OnDigitsLeft()
{
    // Empty or non-numeric text reads as 0. That is below the lowest allowed value, so the last
    // applied digits come back.
    const LONG digits = number(m_ids.digits);
    if (digits < m_lowestDigits || digits > m_highestDigits) {
        SetDlgItemText(m_ids.digits, CString(std::to_string(m_state.digits).c_str()));
        return;
    }
    if (digits != m_state.digits)
        setDigits(digits);
}

void CSetupNumbering::OnOtherLeft()
{
    m_state.size = number(m_ids.other);
    resetStart();
    refreshLabels();
}

void CSetupNumbering::OnOK()
{
    // Checked before anything is written: a bad name leaves the record alone and the dialog open,
    // with the focus on the name.
    if (cable_texts::HasInvalidCharacters(text(m_ids.name))) {
        if (m_warning)
            m_warning(CSetupPage::LoadText(IDS_INVALID_CHARACTERS));
        GetDlgItem(m_ids.name)->SetFocus();
        return;
    }
    // Name, start and another size are read from the edits again, so text counts even if its edit
    // has not lost the focus. The digits, mode and choice come from the state.
    Numbering numbering = m_state;
    numbering.name = text(m_ids.name);
    numbering.start = number(m_ids.start);
    numbering.size = m_state.choice < 4 ? kFixedSizes[m_state.choice] : number(m_ids.other);
    Write(numbering);
    EndDialog(IDOK);
}
