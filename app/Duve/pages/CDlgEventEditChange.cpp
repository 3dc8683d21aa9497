/*
 * Measures a fibre section between markers A and B and, on OK, writes the section a loss worked
 * out from the measured attenuation. The constructor fetches the section from the event table,
 * OnInitDialog unlinks the markers and prepares graph and navigator, and OnGraphMarkerMoved then
 * refreshes the readings after a move. Both readings and the final write start from
 * MarkerDistances, which turns the graph's cursors into distances. OnOK and OnCancel both give the
 * linked flag back through RestoreLinked, because the panel borrows the graph and does not own it.
 */
#include "app/Duve/pages/CDlgEventEditChange.h"

#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/pages/EventPanelSupport.h"
#include "app/Duve/pages/MeasureTexts.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/ComError.h"

#include <cmath>
#include <limits>
#include <string>

using object_calls::Query;
using object_calls::Require;

BEGIN_MESSAGE_MAP(CDlgEventEditChange, CDialog)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CDlgEventEditChange::CDlgEventEditChange(CGraphWnd* graph, bool reversed, CTraceInfo* record,
    ITraceMeasurements* measurements, CEventRowFormatter*, int itemIndex, CPropertyPageEvent* page,
    const CDistanceUnit* unit)
    : CDialog(IDD_EVENT_EDIT_SECTION, nullptr), m_pTraceInfo(SharedRecord(record)),
      m_pNavigator(std::make_unique<CDgMarkerNavigator>(record, nullptr, unit)), m_bReversed(reversed),
      m_nItemIndex(itemIndex), m_pGraph(graph), m_pPage(page), m_spMeasurements(measurements)
{
    m_pNavigator->SetTraceMeasurements(measurements);
    ComPtr<IEventCollection> table;
    throwIfFailed(record->GetTrace()->get_EventTable(table.put()), record->GetTrace());
    // A trace without an event table leaves m_spSection empty; the loss and attenuation readings
    // do not need it.
    if (!table)
        return;
    ComPtr<IEvent> item;
    throwIfFailed(table->get_Item(itemIndex, item.put()), table.get());
    m_spSection = Query<IFiberSection>(item.get());
}

CDlgEventEditChange::~CDlgEventEditChange() = default;

// The linked flag goes back when the panel ends, while the graph surely exists.
void CDlgEventEditChange::RestoreLinked()
{
    if (m_pGraph && m_pGraph->GetMarkerManager())
        m_pGraph->GetMarkerManager()->SetLinked(m_nSavedLinked != 0);
}

BOOL CDlgEventEditChange::Create(CWnd* parent)
{
    return CDialog::Create(IDD_EVENT_EDIT_SECTION, parent);
}

BOOL CDlgEventEditChange::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMarkerManager* markers = m_pGraph->GetMarkerManager()) {
        // The flag is read before it is cleared. In the other order 0 would be saved each time and
        // RestoreLinked would leave the markers unlinked.
        m_nSavedLinked = markers->IsLinked() ? 1 : 0;
        markers->SetLinked(false);
    }
    m_pGraph->EnableMarkerPicking(TRUE);
    m_pGraph->EnableEventMarkPicking(m_pTraceInfo->GetIndex(), FALSE);
    m_pGraph->SetMarkerCurve(m_pTraceInfo->GetIndex());
    // Graph and navigator number their modes separately: 2 here goes with 1 in the navigator, and
    // 9 with 5 for a reversed curve. Change the pairs together.
    m_pGraph->SetMarkerMode(m_bReversed ? 9 : 2);
    // The navigator reads its graph and typing flag from these members, so they are set before it
    // is embedded; the refreshes below come last, once its controls exist.
    m_pNavigator->m_pGraph = m_pGraph;
    m_pNavigator->m_bTypingAllowed = false;
    event_panel::EmbedNavigator(*this, *m_pNavigator, m_bReversed);
    m_pNavigator->SetMarkerMode(m_bReversed ? 5 : 1);
    m_pNavigator->RefreshMarkerA();
    m_pNavigator->RefreshMarkerB();
    m_pNavigator->RefreshDifference();
    ShowLoss();
    ShowAttenuation();
    return TRUE;
}

std::pair<double, double> CDlgEventEditChange::MarkerDistances() const
{
    // The cursors come back already adjusted for a reversed curve, so callers need no reversal of
    // their own. Either conversion may throw ComError, which the two Show methods catch and OnOK
    // reports.
    const event_edit::Cursors c = event_panel::TraceCursors(*m_pGraph, m_pTraceInfo->GetIndex(), m_bReversed);
    double a = 0.0;
    double b = 0.0;
    throwIfFailed(m_spMeasurements->IndexToDistance(c.a, &a), m_spMeasurements.get());
    throwIfFailed(m_spMeasurements->IndexToDistance(c.b, &b), m_spMeasurements.get());
    return {a, b};
}

double CDlgEventEditChange::AttenuationPerKm() const
{
    const auto [a, b] = MarkerDistances();
    double perMetre = 0.0;
    throwIfFailed(m_spMeasurements->Attenuation(a, b, &perMetre), m_spMeasurements.get());
    // The server answers per metre: 0.0002 dB/m becomes 0.2 dB/km. An infinite result is turned
    // into NaN too, so callers have one missing value to deal with.
    return std::isfinite(perMetre) ? perMetre * 1000.0 : std::numeric_limits<double>::quiet_NaN();
}

int CDlgEventEditChange::Decimals(LONG (CSrzSetupGeneral::*get)() const) const
{
    // Without a general setup the decimals come from a default-constructed one, so SetGeneralSetup
    // is optional.
    CSrzSetupGeneral defaults;
    return static_cast<int>(((m_pGeneral ? *m_pGeneral : defaults).*get)());
}

// Markers the server refuses for a moment while one is dragged read as missing values.
void CDlgEventEditChange::ShowLoss()
{
    // The text starts as missing and is replaced only when every server call succeeds, so a
    // refused position cannot leave an old loss on screen.
    std::string text = measure_text::kMissing;
    try {
        const auto [a, b] = MarkerDistances();
        throwIfFailed(m_spMeasurements->Loss(a, b, &m_dMeasuredLoss), m_spMeasurements.get());
        text = measure_text::Loss(m_dMeasuredLoss, Decimals(&CSrzSetupGeneral::GetLossDecimals));
    } catch (const ComError&) {
    }
    SetDlgItemText(IDC_SECTION_LOSS, CString(text.c_str()));
}

void CDlgEventEditChange::ShowAttenuation()
{
    // NaN stands for a refused measurement here as well, so one formatting call below covers both
    // the failure and the normal case.
    double perKm = std::numeric_limits<double>::quiet_NaN();
    try {
        perKm = AttenuationPerKm();
    } catch (const ComError&) {
    }
    SetDlgItemText(IDC_SECTION_ATTENUATION,
        CString(measure_text::Attenuation(perKm, Decimals(&CSrzSetupGeneral::GetAttenuationDecimals)).c_str()));
}

void CDlgEventEditChange::OnGraphMarkerMoved(int marker)
{
    // Set once and not cleared: WriteSection uses it to tell a real measurement from a panel that
    // was opened and confirmed unchanged.
    m_bMarkersMoved = true;
    m_pNavigator->RefreshDifference();
    m_pNavigator->RefreshMarkerA();
    m_pNavigator->RefreshMarkerB();
    m_pNavigator->SelectMarker(event_panel::NavigatorMarker(marker, m_bReversed));
    ShowLoss();
    ShowAttenuation();
}

void CDlgEventEditChange::OnOK()
{
    try {
        WriteSection();
    } catch (const ComError& error) {
        // On failure nothing is closed or restored, so the user can move the markers and press OK
        // again.
        if (m_errorShown)
            m_errorShown(error.code());
        return;
    }
    m_pGraph->SetMarkerMode(2);
    RestoreLinked();
    if (m_pPage)
        m_pPage->RestoreAfterEventDialog();
    if (m_closed)
        m_closed(true);
    DestroyWindow();
}

void CDlgEventEditChange::OnCancel()
{
    RestoreLinked();
    if (m_pPage) {
        m_pPage->RestoreAfterEventDialog();
        m_pPage->OnActivatePage();
    }
    if (m_closed)
        m_closed(false);
    ShowWindow(SW_HIDE);
}

void CDlgEventEditChange::WriteSection()
{
    auto section = Require<IFiberSection>(m_spSection.get());
    auto state = Require<IEventState>(section.get());
    auto event = Require<IEvent>(section.get());
    VARIANT_BOOL changed = VARIANT_FALSE;
    throwIfFailed(state->get_EventChanged(&changed), state.get());
    // Three cases follow. Untouched markers on an unchanged section write nothing; untouched
    // markers on a changed section clear its mark and write the loss again; moved markers set the
    // mark and write the loss.
    if (!m_bMarkersMoved && !changed)
        return;
    double length = 0.0;
    throwIfFailed(event->get_Length(&length), event.get());
    // The section keeps the loss of its whole length at the attenuation measured between the
    // markers, not the loss between them; untouched markers give a changed section back its mark.
    throwIfFailed(state->put_EventChanged(m_bMarkersMoved ? VARIANT_TRUE : VARIANT_FALSE), state.get());
    throwIfFailed(section->put_Loss(event_edit::SectionLoss(length, AttenuationPerKm())), section.get());
}

BOOL CDlgEventEditChange::OnMouseWheel(UINT, short delta, CPoint)
{
    // The message counts as handled even with the wheel switched off, so it goes no further.
    if (m_bWheelEnabled == 1)
        event_panel::Wheel(*m_pNavigator, delta);
    return TRUE;
}
