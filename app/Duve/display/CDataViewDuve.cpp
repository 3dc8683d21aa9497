/*
 * Builds the tab strip of the single-direction view and keeps its pages in step with the trace,
 * the mode and the instrument. UpdatePages is the centre: TabState gathers the state,
 * LayOutDuveTabs turns it into a layout, and ApplyLayout makes missing pages and fills, removes
 * and selects tabs. The pages made for the view are owned by m_ownedPages, and the other members
 * hold plain pointers to them. Acquisition pages do not come from the layout: CreateAdvancedPages
 * or PrepareInstrumentPages must have made them before their tab can show one.
 */
#include "app/Duve/display/CDataViewDuve.h"

#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CAcquisitionPage.h"
#include "app/Duve/display/CDataPageMaker.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/FiberGroups.h"
#include "app/Duve/display/TraceEditRights.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CRect.h"

#include <algorithm>

using object_calls::Query;

IMPLEMENT_DYNCREATE(CDataViewDuve, CDataView)

BEGIN_MESSAGE_MAP(CDataViewDuve, CDataView)
    ON_WM_DESTROY()
    ON_MESSAGE(kEventPicked, OnEventPicked)
    ON_MESSAGE(kInstrumentStateChanged, OnPagesChanged)
    ON_MESSAGE(0x6D0, OnPageDone)
    ON_MESSAGE(0x6D2, OnPageDone)
    ON_MESSAGE(kSlotChosen, OnSlotChosen)
    ON_MESSAGE(kMeasurementStarts, OnMeasurementStarts)
    ON_MESSAGE(kMeasurementEnds, OnMeasurementEnds)
    ON_MESSAGE(0x6ED, OnFiberGroupChosen)
END_MESSAGE_MAP()

CDataViewDuve::CDataViewDuve() : CDataView(2) { }

CDataViewDuve::~CDataViewDuve() = default;

// The pages of the other folders join here, one line each.
CWnd* CDataViewDuve::CreatePage(DataPage kind)
{
    // An event page that could not be created gives null, while a kind the page maker does not
    // supply gets an empty pane. Acquisition pages are made by MakeAcquisitionPages, so asking for
    // one here yields nothing.
    switch (kind) {
    case DataPage::Event: return MakeEventPage();
    case DataPage::Acquisition: return nullptr;
    default:
        if (CWnd* page = MakeProgramPage(kind))
            return page;
        return CreateEmptyPane();
    }
}

CWnd* CDataViewDuve::MakeProgramPage(DataPage kind)
{
    auto page = m_pPageMaker ? m_pPageMaker->MakePage(kind, this) : nullptr;
    if (!page)
        return nullptr;
    CWnd* made = page.get();
    PlacePage(made);
    m_ownedPages.push_back(std::move(page));
    m_programPages[kind] = made;
    return made;
}

void CDataViewDuve::UpdateProgramPages()
{
    if (!m_pPageMaker)
        return;
    for (const auto& [kind, page] : m_programPages) {
        // After OnDestroy the page objects are still in the map but their windows are gone, so
        // they are skipped.
        if (page->m_hWnd)
            m_pPageMaker->UpdatePage(kind, *page, m_pCurrentTrace.get(), m_spMeasurements.get());
    }
}

// A page is remembered only when it was made. Without a view window, or after a failed creation,
// m_pages stays as it was and the next layout tries again.
CWnd* CDataViewDuve::CreatePageOnce(DataPage kind)
{
    if (CWnd* page = GetPage(kind))
        return page;
    if (!m_hWnd)
        return nullptr;
    CWnd* page = CreatePage(kind);
    if (page)
        m_pages[kind] = page;
    return page;
}

CWnd* CDataViewDuve::GetPage(DataPage kind) const
{
    // The acquisition tab shows the page of the variant and of the current fibre group.
    if (kind == DataPage::Acquisition) {
        // The second port has no automatic page of its own.
        const bool automatic = AutomaticLayout();
        // Group 1 in the automatic layout gives m_acquisitionPages[1][1], group 2 there gives
        // null, and group 2 in the advanced layout gives m_acquisitionPages[0][2].
        return automatic && m_nFiberGroup == 2 ? nullptr : GetAcquisitionPage(automatic, m_nFiberGroup);
    }
    const auto found = m_pages.find(kind);
    return found == m_pages.end() ? nullptr : found->second;
}

// The view's setters may run before the page exists, so they keep their values in members and this
// method hands them over together. m_pEventPage is set only after Create succeeded; after a
// failure the page is deleted on return and the setters go on storing alone.
CPropertyPageEvent* CDataViewDuve::MakeEventPage()
{
    auto page = std::make_unique<CPropertyPageEvent>(0, this);
    page->SetHost(m_pHost);
    m_eventGraph.SetGraphWnd(GetGraphWnd());
    page->SetGraph(&m_eventGraph);
    page->SetGraphWnd(GetGraphWnd());
    page->SetFormatter(m_pFormatter);
    page->SetEventTableSetup(m_pEventTableSetup);
    page->SetAcceptanceSetup(m_pAcceptance);
    page->SetDistanceUnit(m_pUnit);
    if (!page->Create(this))
        return nullptr;
    page->SetTraceMeasurements(m_spMeasurements.get());
    PlacePage(page.get());
    m_pEventPage = page.get();
    m_ownedPages.push_back(std::move(page));
    return m_pEventPage;
}

void CDataViewDuve::OnDestroy()
{
    // Only the windows go here, before the base class handles the destruction. The objects live as
    // long as m_ownedPages, so m_pEventPage and the other plain pointers stay valid, but m_hWnd
    // has to be tested before a page's window is used.
    for (auto& page : m_ownedPages) {
        if (page->m_hWnd)
            page->DestroyWindow();
    }
    CDataView::OnDestroy();
}

void CDataViewDuve::SetCurrentTrace(CTraceInfo* trace, BYTE flag)
{
    CDataView::SetCurrentTrace(trace, flag);
    if (m_pEventPage)
        m_pEventPage->SetTraceInfo(trace);
}

void CDataViewDuve::SetPageHost(CResultPageHost* host)
{
    CDataView::SetPageHost(host);
    if (m_pEventPage)
        m_pEventPage->SetHost(host);
}

void CDataViewDuve::SetAcceptanceSetup(CSerializableSetupAcceptance* setup)
{
    m_pAcceptance = setup;
    if (m_pEventPage)
        m_pEventPage->SetAcceptanceSetup(setup);
}

void CDataViewDuve::SetDistanceUnit(const CDistanceUnit* unit)
{
    m_pUnit = unit;
    if (m_pEventPage)
        m_pEventPage->SetDistanceUnit(unit);
}

void CDataViewDuve::SetEventFormatter(CEventRowFormatter* formatter)
{
    m_pFormatter = formatter;
    if (m_pEventPage)
        m_pEventPage->SetFormatter(formatter);
}

void CDataViewDuve::SetEventTableSetup(CSerializableSetupEventTable* setup)
{
    m_pEventTableSetup = setup;
    if (m_pEventPage)
        m_pEventPage->SetEventTableSetup(setup);
}

void CDataViewDuve::SetTraceMeasurements(ITraceMeasurements* measurements)
{
    m_spMeasurements = measurements;
    if (m_pEventPage)
        m_pEventPage->SetTraceMeasurements(measurements);
}

// samples starts at 0, so no trace, or one without the single-pulse interface, counts as empty. A
// failing call throws instead of answering false.
bool CDataViewDuve::TraceHasSamples() const
{
    ITrace* trace = m_pCurrentTrace ? m_pCurrentTrace->GetTrace() : nullptr;
    auto single = Query<ISinglePulseTrace>(trace);
    LONG samples = 0;
    if (single)
        throwIfFailed(single->get_NumberOfSamples(&samples), single.get());
    return samples > 0;
}

// Span events at both ends, a module that allows it, a frame at rest and the right to manage spans.
bool CDataViewDuve::SpanAllowed() const
{
    ITrace* trace = m_pCurrentTrace ? m_pCurrentTrace->GetTrace() : nullptr;
    if (!trace)
        return false;
    ComPtr<IEventCollection> events;
    throwIfFailed(trace->get_EventTable(events.put()), trace);
    if (!events)
        return false;
    ComPtr<IPhysicalEvent> start;
    ComPtr<IPhysicalEvent> end;
    throwIfFailed(events->get_SpanStartEvent(start.put()), events.get());
    throwIfFailed(events->get_SpanEndEvent(end.put()), events.get());
    if (!start || !end)
        return false;
    if (ModuleModelOf(trace) == kModelWithoutEditing)
        return false;
    if (CModeFrame* frame = Frame(); frame && frame->IsBusy())
        return false;
    // The permission is a bit mask, so only the span bit counts here. Without a host the answer is
    // false.
    return m_pHost && (m_pHost->GetTracePermission(trace) & kPermitSpanManagement) != 0;
}

DataTabState CDataViewDuve::TabState() const
{
    DataTabState state;
    CModeFrame* frame = Frame();
    // Without a mode manager, automatic and runState keep the defaults of DataTabState. The
    // template mode does not set automatic, although it uses the automatic pages; it is passed on
    // through runState.
    if (m_pModeManager) {
        state.automatic = AutomaticVariant();
        state.runState = m_pModeManager->GetApplicationMode();
    }
    // This turns false when the instrument goes away, even though the page object remains.
    state.acquisitionPage = GetPage(DataPage::Acquisition) && frame && frame->IsInstrumentAvailable();
    state.showSpanTab = m_bShowSpanTab;
    state.traceCurrent = m_pCurrentTrace && m_pCurrentTrace->GetTrace();
    state.traceHasSamples = TraceHasSamples();
    state.busy = frame && frame->IsBusy();
    state.spanAllowed = m_bShowSpanTab && SpanAllowed();
    state.mode = m_nMode;
    return state;
}

void CDataViewDuve::EnablePageButton(int tab, bool enable)
{
    // The measurement tab is not greyed here. If it is tab 3, EnablePageButton(3, false) keeps
    // button 3 enabled and only clears m_bMeasureEnabled.
    if (tab == MeasureTabIndex(m_layout)) {
        m_bMeasureEnabled = enable;
        EnableTab(tab, TRUE);
        return;
    }
    EnableTab(tab, enable);
}

void CDataViewDuve::EnableMeasurePageButton(bool enable)
{
    if (const int tab = MeasureTabIndex(m_layout); tab >= 0)
        EnablePageButton(tab, enable);
}

void CDataViewDuve::ApplyLayout(const DataTabLayout& layout)
{
    // The layout is stored before the loop because EnablePageButton looks up the measurement tab
    // in m_layout; with the old layout it could take the wrong tab for it.
    m_layout = layout;
    for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const DataTab& tab = layout.tabs[i];
        SetTab(static_cast<int>(i), CreatePageOnce(tab.page), tab.caption.c_str());
        EnablePageButton(static_cast<int>(i), tab.enabled);
    }
    // Going from five tabs to three, indexes 0 to 2 are set again and those from 3 on are removed.
    RemoveTabsFrom(static_cast<int>(layout.tabs.size()));
    // A negative selected means the layout asks for no tab. With selected 2 and current tab 0,
    // page 2 is selected; with selected -1 and current tab 3, tab 3 stays, unless the mode is 11
    // and there is no trace, which leads back to tab 0. Tab 0 is also taken when no tab is current
    // yet.
    if (layout.selected >= 0 && layout.selected != m_nCurrentTab) {
        if (layout.selected == 0)
            ScrollTabsBack();
        SelectPage(layout.selected);
    } else if (m_nCurrentTab < 0 || (m_nMode == 11 && !m_pCurrentTrace)) {
        ScrollTabsBack();
        SelectPage(0);
    }
}

void CDataViewDuve::UpdatePages()
{
    if (!m_hWnd)
        return;
    SetCurrentTrace(m_pCurrentTrace.get(), m_bTraceFlag);
    m_eventGraph.SetGraphWnd(GetGraphWnd());
    ApplyLayout(LayOutDuveTabs(TabState()));
    // This follows ApplyLayout, since a program page made there must already be in m_programPages
    // to be updated in the same pass.
    UpdateProgramPages();
    if (m_pEventPage && m_nCurrentTab >= 0 && GetTabPage(m_nCurrentTab) == m_pEventPage) {
        // ApplyLayout may have created the event page after the trace was passed above, so it is
        // passed again before the table is filled.
        m_pEventPage->SetTraceInfo(m_pCurrentTrace.get());
        m_pEventPage->FillTable();
    }
    // The mode may have changed under the page: its buttons are laid out again, not only enabled.
    if (m_pEventPage)
        m_pEventPage->UpdateLayout();
    // The size handler is called directly, because changing tabs does not resize the view and so
    // brings no size message.
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

// The current page takes the graph again: it announces its view state, which arranges the
// markers and ticks for the new data.
void CDataViewDuve::RefreshView()
{
    if (!AutomaticLayout())
        ForEachAcquisitionPage(false, [](CAcquisitionPage& page) { page.RefreshChoices(); });
    RebuildEventMarks();
    UpdatePages();
    ActivateCurrentPage();
}

void CDataViewDuve::RefreshEventPageIfCurrent()
{
    if (!m_pEventPage || GetTabPage(m_nCurrentTab) != m_pEventPage)
        return;
    m_pEventPage->SetTraceInfo(m_pCurrentTrace.get());
    m_pEventPage->FillTable();
}

// A tick picked on the graph selects its event's row, as if the user had picked the row.
LRESULT CDataViewDuve::OnEventPicked(WPARAM eventIndex, LPARAM)
{
    // In other modes, or without an event page, the pick is ignored, yet the answer is 1 as after
    // a selection.
    if ((m_nMode != 1 && m_nMode != 2) || !m_pEventPage)
        return 1;
    m_pEventPage->SetTraceInfo(m_pCurrentTrace.get());
    m_pEventPage->SelectEventAndNotify(static_cast<int>(eventIndex));
    return 1;
}

LRESULT CDataViewDuve::OnPagesChanged(WPARAM, LPARAM)
{
    // The layout runs first and without conditions, so that the acquisition tab can also change
    // when the instrument has gone. Choices are refreshed only while an instrument is available.
    UpdatePages();
    CModeFrame* frame = Frame();
    if (!frame || !frame->IsInstrumentAvailable())
        return 1;
    if (!IsTemplateMode())
        ForEachAcquisitionPage(false, [](CAcquisitionPage& page) { page.RefreshChoices(); });
    ForEachAcquisitionPage(true, [](CAcquisitionPage& page) { page.RefreshChoices(); });
    frame->RefillSourcePage();
    return 1;
}

LRESULT CDataViewDuve::OnPageDone(WPARAM, LPARAM)
{
    if (!m_bFollow) {
        if (CGraphWnd* graph = GetGraphWnd())
            graph->ResetZoom(0, 1);
    }
    ActivateCurrentPage();
    if (CModeFrame* frame = Frame())
        frame->RestoreButtons();
    return 1;
}

// The advanced pages make and register their groups' settings, so they come before the
// automatic pages that show them.
void CDataViewDuve::CreateAdvancedPages()
{
    const auto& advanced = m_acquisitionPages[0];
    // One advanced page is enough to count the work as done, and the tab strip is then left alone.
    // Otherwise the strip is emptied even if no usable instrument was found.
    if (std::any_of(advanced.begin(), advanced.end(), [](CWnd* page) { return page != nullptr; }))
        return;
    CModeFrame* frame = Frame();
    CAcquisitionSettingsContainer* container = frame ? frame->GetAcquisitionContainer() : nullptr;
    if (container && container->GetInstrument() && frame->IsInstrumentAvailable()) {
        const FiberGroups groups = FiberGroupsOf(*container->GetInstrument());
        StoreFiberGroups(*container, groups, true);
        MakeAcquisitionPages(false, groups);
        m_nFiberGroup = static_cast<int>(CurrentFiberGroup(*container));
    }
    RemoveTabsFrom(0);
}

void CDataViewDuve::MakeAcquisitionPages(bool automatic, const FiberGroups& groups)
{
    if (!m_hWnd || !m_pPageMaker)
        return;
    auto& pages = m_acquisitionPages[automatic ? 1 : 0];
    for (size_t group = 0; group < pages.size(); ++group) {
        // Absent groups and those that already have a page are passed over, so a repeated call
        // adds just the missing ones. With present true, false, true and no pages yet, groups 0
        // and 2 are made and slot 1 stays null. Where the maker returns nothing the slot also
        // stays null.
        if (!groups.present[group] || pages[group])
            continue;
        auto page = m_pPageMaker->MakeAcquisitionPage(automatic, static_cast<int>(group), this);
        if (!page)
            continue;
        PlacePage(page.get());
        pages[group] = page.get();
        m_ownedPages.push_back(std::move(page));
    }
}

CWnd* CDataViewDuve::GetAcquisitionPage(bool automatic, int group) const
{
    // m_nFiberGroup can come straight from a message, so the range is checked before it indexes
    // the array: 3 or -1 gives null.
    if (group < 0 || group > 2)
        return nullptr;
    return m_acquisitionPages[automatic ? 1 : 0][static_cast<size_t>(group)];
}

bool CDataViewDuve::IsTemplateMode() const
{
    return m_pModeManager && m_pModeManager->GetApplicationMode() == CModeManager::kTemplate;
}

bool CDataViewDuve::AutomaticVariant() const
{
    return m_pModeManager && m_pModeManager->GetVariant() == CModeManager::kAutomatic;
}

bool CDataViewDuve::AutomaticLayout() const
{
    return IsTemplateMode() || AutomaticVariant();
}

// Empty slots are null and dynamic_cast keeps them null, so step gets only existing acquisition
// pages, in group order. The template is defined in this source file, so a call from another one
// would not link.
template <typename Step> void CDataViewDuve::ForEachAcquisitionPage(bool automatic, Step step)
{
    for (CWnd* page : m_acquisitionPages[automatic ? 1 : 0]) {
        if (auto* acquisition = dynamic_cast<CAcquisitionPage*>(page))
            step(*acquisition);
    }
}

// If one of the things checked is lacking, nothing changes. Existing pages need no test, since
// MakeAcquisitionPages skips filled slots. The tabs follow only at the next UpdatePages.
void CDataViewDuve::PrepareInstrumentPages()
{
    CModeFrame* frame = Frame();
    CAcquisitionSettingsContainer* container = frame ? frame->GetAcquisitionContainer() : nullptr;
    if (!m_hWnd || !m_pPageMaker || !container || !container->GetInstrument() || !frame->IsInstrumentAvailable())
        return;
    const FiberGroups groups = FiberGroupsOf(*container->GetInstrument());
    StoreFiberGroups(*container, groups, false);
    MakeAcquisitionPages(true, groups);
    m_nFiberGroup = static_cast<int>(CurrentFiberGroup(*container));
}

LRESULT CDataViewDuve::OnSlotChosen(WPARAM slot, LPARAM)
{
    CModeFrame* frame = Frame();
    CAcquisitionSettingsContainer* container = frame ? frame->GetAcquisitionContainer() : nullptr;
    CAcquisitionSettings* settings = container ? container->GetSettings(container->m_settingsInUse) : nullptr;
    if (!settings)
        return 1;
    settings->SetCurrentSlot(static_cast<LONG>(slot));
    // The slot is stored by now, so a page that reads the settings finds the new one. The variant
    // is tested before the mode: the automatic variant reaches its pages in the template mode too,
    // while the template mode in another variant tells no page.
    if (AutomaticVariant()) {
        const bool unselected = settings->IsRangeUnselected(static_cast<LONG>(slot));
        ForEachAcquisitionPage(true, [unselected](CAcquisitionPage& page) { page.SlotChosen(unselected); });
    } else if (!IsTemplateMode()) {
        ForEachAcquisitionPage(false, [](CAcquisitionPage& page) { page.SlotChosen(false); });
    }
    return 1;
}

// The information page cannot follow a trace being measured: the first tab takes its place.
LRESULT CDataViewDuve::OnMeasurementStarts(WPARAM, LPARAM)
{
    // Of the acquisition pages only the advanced ones are told of the start; OnMeasurementEnds
    // tells the automatic ones as well.
    ForEachAcquisitionPage(false, [](CAcquisitionPage& page) { page.MeasurementStarts(); });
    if (CModeFrame* frame = Frame())
        frame->SetSourcePageRunning(true);
    if (m_nMode == 11) {
        ScrollTabsBack();
        SelectPage(0);
    }
    return 1;
}

LRESULT CDataViewDuve::OnMeasurementEnds(WPARAM, LPARAM)
{
    ForEachAcquisitionPage(false, [](CAcquisitionPage& page) { page.MeasurementEnds(); });
    if (CModeFrame* frame = Frame())
        frame->SetSourcePageRunning(false);
    ForEachAcquisitionPage(true, [](CAcquisitionPage& page) { page.MeasurementEnds(); });
    return 1;
}

void CDataViewDuve::SelectWavelength(int slot)
{
    ForEachAcquisitionPage(false, [slot](CAcquisitionPage& page) { page.SelectWavelength(slot); });
}

// Only the single-mode and multimode groups lock their automatic pages.
void CDataViewDuve::EnableAutoPages(bool lockList, bool lockReset)
{
    for (size_t group = 0; group < 2; ++group) {
        // The flags are inverted: lockList true with lockReset false calls
        // EnableAutomaticControls(false, true).
        if (auto* page = dynamic_cast<CAcquisitionPage*>(m_acquisitionPages[1][group]))
            page->EnableAutomaticControls(!lockList, !lockReset);
    }
}

int CDataViewDuve::SetAdvancedManualMode(bool on)
{
    if (!m_bModeFlag)
        return 0;
    int result = 0;
    // Each page overwrites result, so the answer is that of the last advanced page in group order,
    // or 0 when there is none.
    ForEachAcquisitionPage(false, [on, &result](CAcquisitionPage& page) { result = page.SetManualSelection(on); });
    return result;
}

void CDataViewDuve::EnableAdvancedChoices(bool lock)
{
    ForEachAcquisitionPage(false, [lock](CAcquisitionPage& page) { page.EnableManualChoices(!lock); });
}

LRESULT CDataViewDuve::OnFiberGroupChosen(WPARAM group, LPARAM fiberCode)
{
    // WPARAM is unsigned, so the value goes through the signed LONG: 0xFFFFFFFF becomes -1, for
    // which GetAcquisitionPage gives null. The group is kept even without a frame.
    m_nFiberGroup = static_cast<int>(static_cast<LONG>(group));
    CModeFrame* frame = Frame();
    if (CAcquisitionSettingsContainer* container = frame ? frame->GetAcquisitionContainer() : nullptr) {
        SelectFiberGroup(*container, static_cast<LONG>(group));
        if (CAcquisitionSettings* settings = container->GetSettings(container->m_settingsInUse))
            settings->SetFiberCodeInUse(static_cast<LONG>(fiberCode));
    }
    if (frame)
        frame->UpdateStartButton();
    // The layout comes last, because GetPage picks the acquisition page by the group set above.
    UpdatePages();
    return 1;
}

int CDataViewDuve::GetSelectedEventIndex() const
{
    return m_pEventPage ? m_pEventPage->GetCurrentEventIndex() : -1;
}
