#include "app/Duve/setup/CDuveSetupSheet.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSerializableSetup.h"
#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CRect.h"

namespace {

constexpr const char* kListFiles[CDuveSetupSheet::ListCount] = { "SetupLocation.cfg", "SetupCableMfr.cfg",
    "SetupFiberType.cfg", "SetupJobCustomer.cfg", "SetupJobOperators.cfg", "SetupJobJobID.cfg",
    "SetupJobContractor.cfg", "SetupJobReason.cfg" };
// The lists in the order they are written.
constexpr CDuveSetupSheet::List kListOrder[] = { CDuveSetupSheet::Location, CDuveSetupSheet::CableMfr,
    CDuveSetupSheet::FiberType, CDuveSetupSheet::Customers, CDuveSetupSheet::Contractors, CDuveSetupSheet::JobIds,
    CDuveSetupSheet::Operators, CDuveSetupSheet::Reasons };

SHORT modeOf(const CSrzSetup& setup)
{
    auto* mode = static_cast<CSrzSetupMode*>(setup.GetPart(CSrzSetup::Mode));
    return mode ? mode->GetMode() : static_cast<SHORT>(CSrzSetupMode::Advanced);
}

} // namespace

BEGIN_MESSAGE_MAP(CDuveSetupSheet, CDialog)
    ON_BN_CLICKED(IDC_APPLY, OnApply)
END_MESSAGE_MAP()

CDuveSetupSheet::CDuveSetupSheet(CWnd* parent, int* pageIndex, CString* pageName, const CString& configFolder,
    int sheetType, CDistanceUnit& unit, IUnknown* instrument, const CString& switchName, bool documentsOpen,
    CSrzSetup& setup, const Lists& lists, CAcquisitionSettingsContainer* container, CDataStorageDuve* storage)
    : CDialog(IDD_SETUP_SHEET, parent), m_pPageIndex(pageIndex), m_pPageName(pageName), m_strConfigFolder(configFolder),
      m_spInstrument(instrument), m_callerSetup(setup), m_callerLists(lists), m_pCallerContainer(container)
{
    const bool bidirectional = modeOf(setup) == CSrzSetupMode::Bidirectional;
    for (int part = 0; part < CSrzSetup::PartCount; ++part) {
        const auto which = static_cast<CSrzSetup::Part>(part);
        const bool kept = !bidirectional || which == CSrzSetup::Mode || which == CSrzSetup::General
            || which == CSrzSetup::Acceptance || which == CSrzSetup::EventTable;
        if (auto* record = setup.GetPart(which); record && kept)
            m_parts[part] = record->CloneRecord();
    }
    SetupParts parts{};
    for (int part = 0; part < CSrzSetup::PartCount; ++part)
        parts[part] = m_parts[part].get();
    m_pWorkingSetup = MakeSetupOver(parts);
    for (int list = 0; list < ListCount; ++list) {
        if (lists[list])
            m_lists[list] = lists[list]->CloneRecord();
    }
    if (container)
        m_pContainer = std::make_unique<CAcquisitionSettingsContainer>(*container);
    m_pSheet = std::make_unique<CPropertySheetSetup>(configFolder, sheetType, unit, instrument, switchName,
        documentsOpen, *m_pWorkingSetup, m_pContainer.get(), storage);
    m_pSheet->SetLocationList(dynamic_cast<CSerializableSetupLocation*>(m_lists[Location].get()));
    m_pSheet->SetCableMfrList(dynamic_cast<CSerializableSetup*>(m_lists[CableMfr].get()));
    m_pSheet->SetFiberTypeList(dynamic_cast<CSerializableSetup*>(m_lists[FiberType].get()));
}

CDuveSetupSheet::~CDuveSetupSheet()
{
    m_pSheet.reset();
    DeleteWorkingCopies();
}

void CDuveSetupSheet::DeleteWorkingCopies()
{
    // The sheet's pages edit the copies: they go first.
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        m_pSheet->DestroyWindow();
    m_pWorkingSetup.reset();
    for (auto& part : m_parts)
        part.reset();
    for (auto& list : m_lists)
        list.reset();
    m_pContainer.reset();
}

BOOL CDuveSetupSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent()) {
        CRect around;
        parent->GetWindowRect(&around);
        window.OffsetRect(around.CenterPoint().x - window.CenterPoint().x, around.CenterPoint().y - window.CenterPoint().y);
    }
    if (window.top < 0)
        window.OffsetRect(0, -window.top);
    MoveWindow(window, TRUE);
    CRect place;
    GetDlgItem(IDC_SHEET_PLACE)->GetWindowRect(&place);
    ScreenToClient(&place);
    m_pSheet->Create(WS_CHILD | WS_TABSTOP, place, this);
    SelectRememberedPage();
    m_pSheet->ShowWindow(SW_SHOW);
    return TRUE;
}

void CDuveSetupSheet::SelectRememberedPage()
{
    const CString remembered = m_pPageName ? *m_pPageName : CString();
    for (int index = 0; index < m_pSheet->GetPageCount(); ++index) {
        CSetupPage* page = m_pSheet->GetSetupPage(index);
        if (page && page->GetWindowText() == remembered) {
            m_pSheet->SetActivePage(index);
            m_pSheet->ShowActivePage();
            return;
        }
    }
    m_pSheet->SetActivePage(0);
    m_pSheet->ShowActivePage();
}

CString CDuveSetupSheet::moduleText() const
{
    if (!m_spInstrument)
        return {};
    auto module = object_calls::Require<IMonoModuleInstrument>(m_spInstrument.get());
    Bstr serial;
    throwIfFailed(module->get_SerialNumber(serial.put()), module.get());
    return serial.utf8().c_str();
}

void CDuveSetupSheet::SaveAllSetups()
{
    auto save = [this](CSrzSetup::Part part, const char* name) {
        if (auto* record = m_pWorkingSetup->GetPart(part))
            record->Save(file(name));
    };
    if (modeOf(*m_pWorkingSetup) == CSrzSetupMode::Bidirectional) {
        m_pSheet->CommitAllPages();
        save(CSrzSetup::Acceptance, "SetupAcceptanceBidir.cfg");
        save(CSrzSetup::EventTable, "SetupEventTableBidir.cfg");
        save(CSrzSetup::General, "SetupGeneralBidir.cfg");
        save(CSrzSetup::Mode, "SetupModeBidir.cfg");
        return;
    }
    // An instrument that fails to name its module stops the save before any file is touched.
    const bool acquisition = m_pWorkingSetup->GetPart(CSrzSetup::Acquisition) != nullptr;
    const CString modulePath = acquisition ? setup_names::ModuleAcquisitionPath(m_strConfigFolder, moduleText()) : CString();
    m_pSheet->CommitAllPages();
    save(CSrzSetup::Cables, "SetupCable.cfg");
    for (List list : kListOrder) {
        if (m_lists[list])
            m_lists[list]->Save(file(kListFiles[list]));
    }
    if (m_pContainer)
        m_pContainer->SaveFile();
    if (acquisition) {
        save(CSrzSetup::Acquisition, "SetupAcquisition.cfg");
        if (auto* specific = m_pWorkingSetup->GetPart(CSrzSetup::AcquisitionSpecific))
            specific->Save(modulePath);
    }
    save(CSrzSetup::Switch, "SetupSwitch.cfg");
    save(CSrzSetup::Acceptance, "SetupAcceptance.cfg");
    save(CSrzSetup::EventTable, "SetupEventTable.cfg");
    save(CSrzSetup::General, "SetupGeneral.cfg");
    save(CSrzSetup::Mode, "SetupMode.cfg");
}

void CDuveSetupSheet::adjustMode()
{
    auto* mode = static_cast<CSrzSetupMode*>(m_pWorkingSetup->GetPart(CSrzSetup::Mode));
    if (!mode)
        return;
    if (mode->GetMode() == CSrzSetupMode::Advanced) {
        mode->SetLastNonTemplateMode(CSrzSetupMode::Advanced);
        return;
    }
    if (mode->GetMode() != CSrzSetupMode::Auto || !m_pContainer)
        return;
    for (LONG index = 0; index < m_pContainer->GetSettingsCount(); ++index) {
        mode->SetLastNonTemplateMode(CSrzSetupMode::Auto);
        auto* settings = m_pContainer->GetSettings(index);
        for (LONG slot = 0; slot < settings->GetSlotCount(); ++slot) {
            settings->SetRangeIndex(slot, -1);
            settings->SetPulseIndex(slot, -1);
            settings->SetTimeIndex(slot, -1);
        }
    }
}

void CDuveSetupSheet::handBack()
{
    for (int part = 0; part < CSrzSetup::PartCount; ++part) {
        auto* caller = m_callerSetup.GetPart(static_cast<CSrzSetup::Part>(part));
        if (caller && m_parts[part])
            caller->AssignRecord(*m_parts[part]);
    }
    for (int list = 0; list < ListCount; ++list) {
        if (m_callerLists[list] && m_lists[list])
            m_callerLists[list]->AssignRecord(*m_lists[list]);
    }
    if (m_pCallerContainer && m_pContainer)
        *m_pCallerContainer = *m_pContainer;
}

void CDuveSetupSheet::rememberPage()
{
    const int index = m_pSheet->GetActivePage();
    if (m_pPageIndex)
        *m_pPageIndex = index;
    if (m_pPageName) {
        CSetupPage* page = m_pSheet->GetSetupPage(index);
        *m_pPageName = page ? page->GetWindowText() : CString();
    }
}

void CDuveSetupSheet::OnOK()
{
    if (!m_pSheet->ValidatePages())
        return;
    SaveAllSetups();
    adjustMode();
    handBack();
    rememberPage();
    EndDialog(0);
    DeleteWorkingCopies();
}

void CDuveSetupSheet::OnApply()
{
    if (!m_pSheet->ValidatePages())
        return;
    SaveAllSetups();
    adjustMode();
    rememberPage();
    handBack();
    const SHORT mode = modeOf(*m_pWorkingSetup);
    m_pSheet->SetSheetType(mode == CSrzSetupMode::Template ? CPropertySheetSetup::Template
            : mode == CSrzSetupMode::Bidirectional        ? CPropertySheetSetup::Bidirectional
                                                          : CPropertySheetSetup::Normal);
    m_pSheet->RebuildPages();
    SelectRememberedPage();
}

void CDuveSetupSheet::OnCancel()
{
    rememberPage();
    EndDialog(0);
    DeleteWorkingCopies();
}
