/*
 * Builds the set of tabs that fits the sheet type, the working mode and the instrument's state,
 * and passes refresh and commit requests on to the pages. A page is created on first need and then
 * owned by the sheet, so rebuilding the tabs reuses it. Creating the sheet's window triggers the
 * first build; later ones come through RebuildPages. Requests reach the pages by their template id
 * or all at once, in an order that differs between commit and refresh.
 */
#include "app/Duve/setup/CPropertySheetSetup.h"

#include "app/Duve/setup/CSetupAcceptance.h"
#include "app/Duve/setup/CSetupAcquisition.h"
#include "app/Duve/setup/CSetupCableDuve.h"
#include "app/Duve/setup/CSetupEventTable.h"
#include "app/Duve/setup/CSetupGeneral.h"
#include "app/Duve/setup/CSetupMode.h"
#include "app/Duve/setup/CSetupSwitch.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMargin = 10;
constexpr int kTitleWidth = 100;
constexpr int kSingleTitleWidth = 120;

// The fallback also replaces a string that exists but is empty.
CString loaded(UINT id, const char* fallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = fallback;
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertySheetSetup, CCustomSheet)
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETUP_REFRESH, OnRefreshPage)
    ON_MESSAGE(WM_SETUP_COMMIT, OnCommitPage)
END_MESSAGE_MAP()

CPropertySheetSetup::CPropertySheetSetup(const CString& configFolder, int sheetType, CDistanceUnit& unit,
    IUnknown* instrument, const CString& switchName, bool documentsOpen, CSrzSetup& setup,
    CAcquisitionSettingsContainer* container, CDataStorageDuve* storage)
    : m_strConfigFolder(configFolder), m_nSheetType(sheetType), m_unit(unit), m_spInstrument(instrument),
      m_strSwitchName(switchName), m_bDocumentsOpen(documentsOpen), m_setup(setup),
      m_pContainer(container), m_pStorage(storage)
{
    // A size text that is not a positive number falls back to 9. The font call wants tenths of a
    // point, so 9 becomes 90.
    const int size = std::atoi(loaded(IDS_SHEET_FONT_SIZE, "9").GetString());
    m_font.CreatePointFont((size > 0 ? size : 9) * 10, loaded(IDS_SHEET_FONT_FACE, "tahoma"));
    SetTabSize(CSize(kMargin, kMargin), CSize(kMargin, kMargin));
}

// The pages are windows of the sheet: they go before the sheet's own members.
CPropertySheetSetup::~CPropertySheetSetup()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

int CPropertySheetSetup::OnCreate(LPCREATESTRUCT create)
{
    // The base must have made the window first, because the pages are created as its children.
    // Returning -1 makes the window's creation fail.
    if (CCustomSheet::OnCreate(create) == -1)
        return -1;
    RebuildPages();
    LOGFONTW font{};
    m_font.GetLogFont(&font);
    GetTabControl()->SetFont(&m_font);
    // The font height can be negative, hence the absolute value: -12 gives 34.8, cut to a tab
    // height of 34.
    GetTabControl()->SetItemSize(CSize(0, static_cast<int>(std::abs(font.lfHeight) * 2.9)));
    return 0;
}

void CPropertySheetSetup::RebuildPages()
{
    // Going from the last tab down keeps the remaining indexes valid. The page objects stay with
    // their owning pointers.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        RemovePage(i);
    switch (m_nSheetType) {
    case Bidirectional: addBidirectionalPages(); break;
    case Template: addTemplatePages(); break;
    default: addNormalPages(); break;
    }
    // A mode page kept from an earlier build may show old values, so it is read again from the
    // record.
    if (m_pMode && m_pMode->GetSafeHwnd())
        m_pMode->ReloadFromRecord();
}

bool CPropertySheetSetup::IsInstrumentUsable() const
{
    if (!m_spInstrument)
        return false;
    ComPtr<IInstrument> instrument;
    // An object without the instrument interface counts as unusable, whereas a failing state query
    // below throws.
    if (FAILED(m_spInstrument->QueryInterface(IInstrument::iid, instrument.putVoid())))
        return false;
    EInstrumentState state{};
    throwIfFailed(instrument->get_InstrumentState(&state), instrument.get());
    return state != InstrumentInitializeInProgress && state != InstrumentDefective;
}

// Each page is made once, the first time a page set needs it.
template <class Page, class... Arguments>
static Page& made(std::unique_ptr<Page>& page, CPropertySheetSetup* sheet, CFont* font, Arguments&&... arguments)
{
    // The pointer is set before Create runs, so an exception from Create leaves a page object
    // behind that the caller has to drop.
    if (!page) {
        page = std::make_unique<Page>(sheet, std::forward<Arguments>(arguments)...);
        page->Create(page->GetTemplateId(), sheet);
        // The page only borrows the font handle. The sheet's font is declared before the page
        // pointers and so outlives the pages when the members are destroyed.
        page->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), TRUE);
    }
    return *page;
}

void CPropertySheetSetup::addNormalPages()
{
    auto* mode = static_cast<CSrzSetupMode*>(m_setup.GetPart(CSrzSetup::Mode));
    // A setup without a mode part is treated as Advanced. In any other mode the mode page is the
    // only tab.
    const int modeValue = mode ? mode->GetMode() : static_cast<SHORT>(CSrzSetupMode::Advanced);
    if (modeValue == CSrzSetupMode::Advanced)
        addPage(generalPage(), IDS_TAB_GENERAL, kTitleWidth);
    addPage(modePage(), IDS_TAB_MODE, kTitleWidth);
    if (modeValue != CSrzSetupMode::Advanced)
        return;
    if (IsInstrumentUsable() && m_setup.GetPart(CSrzSetup::Acquisition)) {
        // Without the analysis server's limits the page cannot check a value: it is left out.
        try {
            made(m_pAcquisition, this, &m_font, m_pContainer);
            addPage(*m_pAcquisition, IDS_TAB_ACQUISITION, kTitleWidth);
        } catch (const ComError& error) {
            // Dropping the page lets the null checks in validation and commit pass over it, and
            // the next rebuild tries to make it again.
            m_pAcquisition.reset();
            AskUser(CString(error.what()), MB_OK | MB_ICONERROR);
        }
    }
    if (IsInstrumentUsable() && m_setup.GetPart(CSrzSetup::Switch)) {
        made(m_pAutomation, this, &m_font, m_pContainer, m_strSwitchName);
        addPage(*m_pAutomation, IDS_TAB_AUTOMATION, kTitleWidth);
    }
    addPage(cablePage(), IDS_TAB_CABLE, kTitleWidth);
    addPage(eventTablePage(), IDS_TAB_EVENTS_TABLE, kTitleWidth);
    addPage(thresholdsPage(), IDS_TAB_THRESHOLDS, kTitleWidth);
}

void CPropertySheetSetup::addBidirectionalPages()
{
    addPage(generalPage(), IDS_TAB_GENERAL, kTitleWidth);
    addPage(eventTablePage(), IDS_TAB_EVENTS_TABLE, kTitleWidth);
    addPage(thresholdsPage(), IDS_TAB_THRESHOLDS, kTitleWidth);
}

void CPropertySheetSetup::addTemplatePages() { addPage(modePage(), IDS_TAB_MODE, kSingleTitleWidth); }

void CPropertySheetSetup::addPage(CSetupPage& page, UINT titleId, int titleWidth)
{
    CString title;
    title.LoadString(titleId);
    SetTitleTextToMinLength(title, titleWidth);
    AddPage(&page, title);
}

CSetupGeneral& CPropertySheetSetup::generalPage()
{
    // The name is joined without adding a separator, so the folder must bring its own.
    return made(m_pGeneral, this, &m_font, m_strConfigFolder + "Setup", m_pStorage);
}

CSetupMode& CPropertySheetSetup::modePage() { return made(m_pMode, this, &m_font, m_bDocumentsOpen); }

CSetupCableDuve& CPropertySheetSetup::cablePage() { return made(m_pCable, this, &m_font); }

CSetupEventTable& CPropertySheetSetup::eventTablePage() { return made(m_pEventTable, this, &m_font); }

CSetupAcceptance& CPropertySheetSetup::thresholdsPage() { return made(m_pThresholds, this, &m_font); }

// The cable page's locations become parts of file names: they are checked on OK as on leaving it.
bool CPropertySheetSetup::ValidatePages()
{
    // A page that was never made cannot block OK. When the cable entries fail, the thresholds are
    // not checked at all.
    if (m_pCable && m_pCable->GetSafeHwnd() && !m_pCable->CheckEntries())
        return false;
    return !m_pAcquisition || m_pAcquisition->ValidateThresholds();
}

LRESULT CPropertySheetSetup::OnRefreshPage(WPARAM page, LPARAM)
{
    forEachPage(page, false);
    return 1;
}

LRESULT CPropertySheetSetup::OnCommitPage(WPARAM page, LPARAM)
{
    forEachPage(page, true);
    return 1;
}

void CPropertySheetSetup::forEachPage(WPARAM page, bool commit)
{
    // The mode page is committed first but refreshed last; the other five keep the same order in
    // both lists. Null entries stand for pages not made yet.
    CSetupPage* const commitOrder[] = { m_pMode.get(), m_pGeneral.get(), m_pThresholds.get(), m_pAcquisition.get(),
        m_pCable.get(), m_pEventTable.get() };
    CSetupPage* const refreshOrder[] = { m_pGeneral.get(), m_pThresholds.get(), m_pAcquisition.get(), m_pCable.get(),
        m_pEventTable.get(), m_pMode.get() };
    for (CSetupPage* each : commit ? commitOrder : refreshOrder) {
        // What counts is that the page has a window, not that it has a tab at the moment.
        if (!each || !each->GetSafeHwnd())
            continue;
        if (page != kEveryPage && page != each->GetTemplateId())
            continue;
        if (commit)
            each->CommitToRecord();
        else
            each->ReloadFromRecord();
        // A request for one page ends at its match. One for the automation page matches nothing in
        // this loop and falls through to the code below.
        if (page != kEveryPage)
            return;
    }
    // The automation page comes after the others.
    if (!m_pAutomation || !m_pAutomation->GetSafeHwnd() || (page != kEveryPage && page != IDD_SETUP_AUTOMATION))
        return;
    if (commit)
        m_pAutomation->CommitToRecord();
    else
        m_pAutomation->ReloadFromRecord();
}

int CPropertySheetSetup::AskUser(const CString& text, UINT style, const CString& caption)
{
    // A question function that has been set replaces the message box entirely, and the caption is
    // then not used.
    if (m_question)
        return m_question(text, style);
    // No caption of its own: the box's default, the program's name.
    CMultlangMessageBox box(text.GetString(), caption.IsEmpty() ? nullptr : caption.GetString(), style, 0, &m_font,
        nullptr);
    return box.DoModal(this);
}

ESaveFormat CPropertySheetSetup::GetDefaultSaveFormat() const
{
    // The choice on the general page wins over the stored one, since it may not have been
    // committed yet. With neither page nor storage the trace store format is used.
    if (m_pGeneral && m_pGeneral->GetSafeHwnd())
        return m_pGeneral->ChosenSaveFormat();
    return m_pStorage ? static_cast<ESaveFormat>(m_pStorage->m_saveFormat) : TraceStoreFormat;
}

CSetupPage* CPropertySheetSetup::GetSetupPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    // Also null when the page under that tab is not a setup page.
    return dynamic_cast<CSetupPage*>(GetPage(index));
}

void CPropertySheetSetup::ShowActivePage()
{
    if (CCustomPage* page = GetPage(GetActivePage())) {
        page->EnableWindow(TRUE);
        page->ShowWindow(SW_SHOW);
    }
}
