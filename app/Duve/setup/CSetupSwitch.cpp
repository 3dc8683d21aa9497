/*
 * Lets the user choose an optical switch, tick and order its channels, and set how the automatic
 * run repeats. Three things must agree: `m_found` holds the switches in the order of the combo
 * box, `m_working` is a copy of the record's switches, and the list shows the channels of entry
 * `m_nSelected`. The rows are stored into the copy before another switch is shown and before a
 * commit. Discovery comes before the first reload, which looks the recorded switch up by name
 * among those found.
 */
#include "app/Duve/setup/CSetupSwitch.h"

#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetup.h"
#include "platform/com/ComError.h"
#include "platform/framework/CRect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// State image numbers of the list's check boxes, which count from 1 because 0 means no image.
constexpr UINT kRowClear = 1;
constexpr UINT kRowTicked = 2;
constexpr int kRepeatChoices[] = { IDC_REPEAT_LABEL, IDC_REPEAT_SINGLE, IDC_REPEAT_INFINITE, IDC_REPEAT_LOOPS };

CString decimal(long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CSetupSwitch, CSetupPage)
    ON_CBN_SELCHANGE(IDC_SWITCH_CHOICE, OnSwitchChosen)
    ON_NOTIFY(NM_CLICK, IDC_SWITCH_CHANNELS, OnChannelsClicked)
    ON_BN_CLICKED(IDC_SWITCH_MANUAL, OnOperationMode)
    ON_BN_CLICKED(IDC_SWITCH_AUTO, OnOperationMode)
    ON_BN_CLICKED(IDC_REPEAT_SINGLE, OnOperationMode)
    ON_BN_CLICKED(IDC_REPEAT_INFINITE, OnOperationMode)
    ON_BN_CLICKED(IDC_REPEAT_LOOPS, OnOperationMode)
    ON_BN_CLICKED(IDC_CHANNEL_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_CHANNEL_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_CHANNEL_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_CHANNEL_DESELECT_ALL, OnDeselectAll)
    ON_BN_CLICKED(IDC_CHANNEL_RESET_ORDER, OnResetOrder)
END_MESSAGE_MAP()

CSetupSwitch::CSetupSwitch(CPropertySheetSetup* sheet, CAcquisitionSettingsContainer* container,
    const CString& switchInUse)
    : CSetupPage(IDD_SETUP_AUTOMATION, sheet), m_pContainer(container), m_strSwitchInUse(switchInUse)
{
}

// Gives null if the setup has no such part; reload and commit then do nothing.
CSrzSetupSwitch* CSetupSwitch::record() const
{
    return static_cast<CSrzSetupSwitch*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::Switch));
}

BOOL CSetupSwitch::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    // Fills `m_found` and the combo box, which the reload at the end depends on.
    discover();
    m_channels.SubclassDlgItem(IDC_SWITCH_CHANNELS, this);
    // The check boxes and full row selection are added to whatever extended styles the list
    // already has.
    m_channels.SetExtendedStyle(m_channels.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect client;
    m_channels.GetClientRect(&client);
    // A column of the full width would make the list scroll sideways.
    m_channels.InsertColumn(0, LoadText(IDS_SWITCH_CHANNEL), LVCFMT_LEFT, client.Width() - 4);
    // One row for each numeric edit, holding a reference so that the loop sets up the member
    // itself. The values run from 2 to 9999 loops, 0 to 99 hours and 0 to 59 minutes; `title` is
    // the control whose text names the edit.
    const struct {
        CQvtNumericEdit& edit;
        int id;
        int digits;
        int minimum;
        int maximum;
        int title;
    } edits[] = { { m_loops, IDC_LOOPS, 4, 2, 9999, IDC_REPEAT_LOOPS },
        { m_hours, IDC_INTERVAL_HOURS, 2, 0, 99, IDC_INTERVAL_LABEL },
        { m_minutes, IDC_INTERVAL_MINUTES, 2, 0, 59, IDC_INTERVAL_LABEL } };
    for (const auto& each : edits) {
        each.edit.SubclassDlgItem(each.id, this);
        each.edit.SetFormat(CNumericEdit::Integer);
        each.edit.SetMinInteger(1);
        each.edit.SetMaxInteger(each.digits);
        each.edit.SetMinValue(each.minimum);
        each.edit.SetMaxValue(each.maximum);
        CString title;
        GetDlgItemText(each.title, title);
        each.edit.SetFirstTitle(title);
    }
    ReloadFromRecord();
    return TRUE;
}

ModuleFamilies CSetupSwitch::families() const
{
    ModuleFamilies families;
    // Without a container neither flag is set; with mixed modules both can be.
    for (LONG index = 0; m_pContainer && index < m_pContainer->GetSettingsCount(); ++index) {
        if (m_pContainer->GetSettings(index)->GetFamily() == CAcquisitionSettings::SingleMode)
            families.singlemode = true;
        else
            families.other = true;
    }
    return families;
}

// A platform that cannot list its switches leaves the page with "None" alone.
void CSetupSwitch::discover()
{
    const CString none = LoadText(IDS_SWITCH_NONE);
    try {
        m_found = DiscoverSwitches(m_strSwitchInUse, families(), none);
    } catch (const ComError& error) {
        // A single entry makes the failure look like a search that found nothing, so the code
        // below needs no special case.
        m_found.assign(1, FoundSwitch{});
        m_found[0].name = none;
        m_found[0].description = none;
        ask(CString(error.what()), MB_OK | MB_ICONERROR);
    }
    CComboBox& choice = combo(IDC_SWITCH_CHOICE);
    choice.ResetContent();
    // Line numbers of the combo box are used as indexes into `m_found`, so both must keep the same
    // order.
    for (std::size_t index = 0; index < m_found.size(); ++index)
        choice.AddString(m_found[index].ChoiceText(index == 0));
    choice.SetCurSel(0);
    m_nSelected = 0;
    // One entry is just the "None" line, so a switch is present only from the second entry on.
    m_bSwitchFound = m_found.size() >= 2;
    enable(IDC_SWITCH_CHOICE, m_bSwitchFound);
    enable(IDC_SWITCH_CHANNELS, m_bSwitchFound);
}

void CSetupSwitch::ReloadFromRecord()
{
    CSrzSetupSwitch* plan = record();
    if (!plan)
        return;
    // A fresh copy: channel changes stored in it since the last commit are dropped.
    m_working = plan->GetSwitches();
    if (m_bSwitchFound) {
        // A recorded switch that is not connected now falls back to the first line.
        int line = 0;
        for (std::size_t index = 0; index < m_found.size(); ++index) {
            if (m_found[index].name == plan->GetCurrentSwitchName()) {
                line = static_cast<int>(index);
                break;
            }
        }
        combo(IDC_SWITCH_CHOICE).SetCurSel(line);
        // Set before the channels are shown, because `showChannels` takes the number of ports from
        // the selected entry.
        m_nSelected = line;
        showChannels(m_found[static_cast<std::size_t>(line)].name);
    }
    // Only the value 1 means manual; any other counts as automatic.
    check(IDC_SWITCH_MANUAL, plan->GetSwitchControl() == 1);
    check(IDC_SWITCH_AUTO, plan->GetSwitchControl() != 1);
    const SHORT repetition = plan->GetRepetition();
    // An unknown repetition leaves the three buttons as they are.
    if (repetition >= 0 && repetition <= 2) {
        check(IDC_REPEAT_SINGLE, repetition == 0);
        check(IDC_REPEAT_INFINITE, repetition == 1);
        check(IDC_REPEAT_LOOPS, repetition == 2);
    }
    m_loops.SetWindowText(decimal(plan->GetLoops()));
    // Reads the buttons, so it has to follow the checks above.
    enableByMode();
    m_hours.SetWindowText(decimal(plan->GetIntervalHours()));
    m_minutes.SetWindowText(decimal(plan->GetIntervalMinutes()));
    updateButtons();
}

void CSetupSwitch::CommitToRecord()
{
    CSrzSetupSwitch* plan = record();
    if (!plan)
        return;
    plan->SetSwitchControl(checked(IDC_SWITCH_MANUAL) ? 1 : 0);
    // If none of the three is checked, the record keeps its repetition.
    if (checked(IDC_REPEAT_SINGLE))
        plan->SetRepetition(0);
    else if (checked(IDC_REPEAT_INFINITE))
        plan->SetRepetition(1);
    else if (checked(IDC_REPEAT_LOOPS))
        plan->SetRepetition(2);
    plan->SetLoops(std::atoi(m_loops.GetWindowText().GetString()));
    plan->SetIntervalHours(static_cast<SHORT>(std::atoi(m_hours.GetWindowText().GetString())));
    plan->SetIntervalMinutes(static_cast<SHORT>(std::atoi(m_minutes.GetWindowText().GetString())));
    // The list may hold changes not yet in the copy, so its rows are stored before the copy goes
    // to the record.
    if (m_bSwitchFound)
        storeChannels(m_nSelected);
    plan->SetSwitches(m_working);
    // Comes after the switches are set, so that the name selected is among them.
    if (m_bSwitchFound) {
        BOOL found = FALSE;
        plan->SelectSwitch(m_found[static_cast<std::size_t>(m_nSelected)].name, found);
    }
}

BOOL CSetupSwitch::OnKillActive()
{
    // The first edit with an invalid value takes the focus, and FALSE refuses to leave the page.
    for (CQvtNumericEdit* edit : { &m_hours, &m_minutes }) {
        CString value = edit->GetWindowText();
        if (!edit->IsValidValue(value, TRUE)) {
            edit->SetFocus();
            return FALSE;
        }
    }
    return TRUE;
}

// The pointer leads into `m_working` and is good only until that vector grows or is replaced.
CSrzSetupSwitch::Entry* CSetupSwitch::workingSwitch(const CString& name)
{
    auto it = std::find_if(m_working.begin(), m_working.end(), [&](const auto& entry) { return entry.name == name; });
    return it == m_working.end() ? nullptr : &*it;
}

void CSetupSwitch::showChannels(const CString& name)
{
    // A switch already in the copy shows its stored order and ticks. A new one gets a row for each
    // output port, all ticked.
    if (const CSrzSetupSwitch::Entry* entry = workingSwitch(name)) {
        m_channels.DeleteAllItems();
        for (const auto& channel : entry->channels)
            addRow(m_channels.GetItemCount(), channel.name, channel.selected == 1);
    } else if (m_bSwitchFound) {
        m_channels.DeleteAllItems();
        const LONG outputs = m_found[static_cast<std::size_t>(m_nSelected)].outputPorts;
        for (LONG port = 1; port <= outputs; ++port) {
            char text[16];
            // Padded to two places so that the numbers line up: port 3 is " 3", port 12 is "12".
            std::snprintf(text, sizeof text, "%2ld", static_cast<long>(port));
            addRow(m_channels.GetItemCount(), text, true);
        }
    }
    selectRow(0);
}

void CSetupSwitch::enableByMode()
{
    constexpr int intervalParts[] = { IDC_INTERVAL_LABEL, IDC_HOURS_LABEL, IDC_MINUTES_LABEL, IDC_INTERVAL_HOURS,
        IDC_INTERVAL_MINUTES };
    // A manual run has neither repetition nor interval, so all of their controls go grey.
    if (checked(IDC_SWITCH_MANUAL)) {
        for (int id : kRepeatChoices)
            enable(id, false);
        for (int id : intervalParts)
            enable(id, false);
        enable(IDC_LOOPS, false);
        return;
    }
    for (int id : kRepeatChoices)
        enable(id, true);
    // An interval only makes sense between runs, so a single run disables it; the loop count
    // belongs to the loops choice alone. With no button checked these controls stay as they are.
    const bool single = checked(IDC_REPEAT_SINGLE);
    if (single || checked(IDC_REPEAT_INFINITE) || checked(IDC_REPEAT_LOOPS)) {
        for (int id : intervalParts)
            enable(id, !single);
        enable(IDC_LOOPS, checked(IDC_REPEAT_LOOPS));
    }
}

void CSetupSwitch::updateButtons()
{
    const int rows = m_channels.GetItemCount();
    // Without channels there is nothing to step through by hand, so automatic is forced. Checking
    // a button from code sends no click, hence the direct call to `enableByMode`.
    if (rows == 0) {
        for (int id : { IDC_CHANNEL_UP, IDC_CHANNEL_DOWN, IDC_CHANNEL_SELECT_ALL, IDC_CHANNEL_DESELECT_ALL,
                 IDC_CHANNEL_RESET_ORDER })
            enable(id, false);
        check(IDC_SWITCH_MANUAL, false);
        enable(IDC_SWITCH_MANUAL, false);
        check(IDC_SWITCH_AUTO, true);
        enableByMode();
        return;
    }
    const int row = selectedRow();
    enable(IDC_SWITCH_MANUAL, true);
    // Of four rows, row 0 can only go down and row 3 only up. Without a selection the row is -1
    // and both buttons are off.
    enable(IDC_CHANNEL_UP, row > 0);
    enable(IDC_CHANNEL_DOWN, row >= 0 && row < rows - 1);
    for (int id : { IDC_CHANNEL_SELECT_ALL, IDC_CHANNEL_DESELECT_ALL, IDC_CHANNEL_RESET_ORDER })
        enable(id, true);
}

void CSetupSwitch::OnChannelsClicked(NMHDR*, LRESULT* result)
{
    updateButtons();
    *result = 0;
}

void CSetupSwitch::OnSwitchChosen()
{
    if (!m_bSwitchFound)
        return;
    const int line = combo(IDC_SWITCH_CHOICE).GetCurSel();
    if (line < 0)
        return;
    // The rows still belong to the old switch, so they are stored under the old index before it
    // changes.
    storeChannels(m_nSelected);
    m_nSelected = line;
    showChannels(m_found[static_cast<std::size_t>(line)].name);
    updateButtons();
}

void CSetupSwitch::moveSelected(int step)
{
    const int row = selectedRow();
    // Without a selection, -1 + 1 gives a target of 0, which looks valid; so the row itself is
    // tested as well.
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_channels.GetItemCount())
        return;
    // Text and tick are read before the row goes. The target needs no correction after the
    // deletion: moving B down in A B C D leaves A C D, and inserting at 2 gives A C B D.
    const CString text = m_channels.GetItemText(row, 0);
    const bool on = ticked(row);
    m_channels.DeleteItem(row);
    addRow(target, text, on);
    selectRow(target);
    // The click on the button took the focus away from the list.
    m_channels.SetFocus();
    updateButtons();
}

void CSetupSwitch::tickAll(bool on)
{
    for (int row = 0; row < m_channels.GetItemCount(); ++row)
        tick(row, on);
}

void CSetupSwitch::OnResetOrder()
{
    // The ticks travel with their channels. Names are compared as numbers, so 10 follows 9, and
    // `atoi` skips the leading blank of " 9".
    auto channels = listedChannels();
    std::stable_sort(channels.begin(), channels.end(), [](const auto& a, const auto& b) {
        return std::atoi(a.name.GetString()) < std::atoi(b.name.GetString());
    });
    m_channels.DeleteAllItems();
    for (const auto& channel : channels)
        addRow(m_channels.GetItemCount(), channel.name, channel.selected == 1);
    selectRow(0);
    updateButtons();
}

// Writes the rows now in the list under the given switch, so it must be called while the list
// still shows that switch.
void CSetupSwitch::storeChannels(int found)
{
    if (found < 0 || static_cast<std::size_t>(found) >= m_found.size())
        return;
    const FoundSwitch& source = m_found[static_cast<std::size_t>(found)];
    CSrzSetupSwitch::Entry* entry = workingSwitch(source.name);
    // A switch not stored before gets an empty entry; its name and ports are filled in below.
    if (!entry) {
        m_working.emplace_back();
        entry = &m_working.back();
    }
    entry->channels = listedChannels();
    entry->name = source.name;
    entry->description = source.description;
    entry->inputPorts = source.inputPorts;
    entry->outputPorts = source.outputPorts;
    entry->multimode = source.multimode;
}

std::vector<CSrzSetupSwitch::Channel> CSetupSwitch::listedChannels() const
{
    std::vector<CSrzSetupSwitch::Channel> channels;
    // The order of the rows is the order in which the channels are kept.
    for (int row = 0; row < m_channels.GetItemCount(); ++row)
        channels.push_back({ m_channels.GetItemText(row, 0), ticked(row) ? 1 : 0 });
    return channels;
}

void CSetupSwitch::addRow(int row, const CString& text, bool on)
{
    // The row must exist before its tick can be set.
    m_channels.InsertItem(row, text);
    tick(row, on);
}

bool CSetupSwitch::ticked(int row) const
{
    // The mask leaves only the check box image, so selection and focus do not disturb the
    // comparison.
    return m_channels.GetItemState(row, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(kRowTicked);
}

void CSetupSwitch::tick(int row, bool on)
{
    // Limited by the mask to the check box; selection and focus stay as they are.
    m_channels.SetItemState(row, INDEXTOSTATEIMAGEMASK(on ? kRowTicked : kRowClear), LVIS_STATEIMAGEMASK);
}

// Searching from -1 starts at the top and gives -1 if no row is selected.
int CSetupSwitch::selectedRow() const { return m_channels.GetNextItem(-1, LVNI_SELECTED); }

void CSetupSwitch::selectRow(int row)
{
    // Callers ask for row 0 even when the list may be empty; then nothing is selected.
    if (row < m_channels.GetItemCount())
        m_channels.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
