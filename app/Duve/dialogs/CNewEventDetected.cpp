/*
 * Fills a dialog with an advice text and a list that gets one line per wavelength with new events.
 * The constructor pairs the two input lists by position, so the later loop can index both with the
 * same i.
 */
#include "app/Duve/dialogs/CNewEventDetected.h"

#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/framework/CListBox.h"

#include <cstdio>
#include <string>

CNewEventDetected::CNewEventDetected(const std::vector<int>& wavelengths, const std::vector<int>& counts, CWnd* parent)
    : CDialog(IDD_NEW_EVENT_DETECTED, parent), m_aWavelengths(wavelengths)
{
    // A shorter count list would leave wavelengths without counts: they count none.
    m_aCounts.assign(wavelengths.size(), 0);
    // Surplus counts are dropped: wavelengths {1310, 1550} with counts {2, 0, 7} store {2, 0}.
    for (std::size_t i = 0; i < wavelengths.size() && i < counts.size(); ++i)
        m_aCounts[i] = counts[i];
}

BOOL CNewEventDetected::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NEW_EVENT_TEXT,
        CString(ProgramString(IDS_NEW_EVENTS_ADVICE,
            "Scan the current event table according to the wavelength. Use Delete to remove new events that are not on "
            "the reference trace.\r\n\nIn Reference Creation mode, you can also use Add to Ref. to add new events to the "
            "reference trace.")));
    const std::string nm = ProgramString(IDS_NM, "nm");
    const std::string format = ProgramString(IDS_NEW_EVENTS_COUNT, "%d new event(s) detected.");
    CListBox list;
    list.Attach(::GetDlgItem(m_hWnd, IDC_NEW_EVENT_LIST));
    for (std::size_t i = 0; i < m_aWavelengths.size(); ++i) {
        // Wavelengths without new events get no line, so the list stays empty when there are none.
        if (m_aWavelengths[i] <= 0 || m_aCounts[i] <= 0)
            continue;
        CString count;
        count.Format(format.c_str(), m_aCounts[i]);
        CString line;
        line.Format("  %d %s: %s", m_aWavelengths[i], nm.c_str(), count.GetString());
        list.AddString(line);
    }
    // The wrapper is local, so it lets go of the control, which the dialog still shows.
    list.Detach();
    return TRUE;
}
