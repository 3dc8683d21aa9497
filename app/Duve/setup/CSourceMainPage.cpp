/*
 * Runs a dialog page whose controls and round selector edit one CSourceSettings object. A handler
 * stores the user's choice there and then, as a rule, calls FillFromInstrument, which reads the
 * settings back and works out again which controls and positions may be used. Some of those
 * decisions read the check state of the buttons and not the settings, so the buttons must be right
 * before a refill. The settings exist only if an instrument was given at construction, and they
 * are written to their file when the page is destroyed.
 */
#include "app/Duve/setup/CSourceMainPage.h"

#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/InstrumentProfileReader.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/CRect.h"

#include <cmath>
#include <cstdio>

namespace io = instrument_orca;

BEGIN_MESSAGE_MAP(CSourceMainPage, CXCustomPage)
    ON_BN_CLICKED(IDC_SOURCE_WAVELENGTH_RADIO, OnWavelengthOutput)
    ON_BN_CLICKED(IDC_SOURCE_VFL, OnVflOutput)
    ON_CBN_SELCHANGE(IDC_SOURCE_WAVELENGTHS, OnWavelengthChosen)
    ON_BN_CLICKED(IDC_SOURCE_BLINK, OnBlink)
    ON_CBN_SELCHANGE(IDC_SOURCE_AUTO_OFF, OnAutoOffChosen)
    ON_NOTIFY(0, IDC_SOURCE_SELECTOR, OnSelectorNotify)
END_MESSAGE_MAP()

namespace {

// The auto-off entries after "Disabled".
constexpr const char* kAutoOffMinutes[] = {"10 ", "20 ", "30 "};

// A text of the string table, or the template's English when the program has none.
CString textOr(UINT id, const char* fallback)
{
    // LoadString has to run before the IsEmpty test, and a text that loads but is empty also gives
    // the fallback.
    CString text;
    return text.LoadString(id) && !text.IsEmpty() ? text : CString(fallback);
}

} // namespace

// The settings outlive ReleaseInstrument, so a non-null m_pSettings does not prove that
// m_spInstrument is still there; code that needs the instrument tests it separately.
CSourceMainPage::CSourceMainPage(CWnd* frame, IUnknown* instrument, const CString& configFolder,
    const CString& moduleText)
    : CXCustomPage(kTemplate, nullptr), m_pFrame(frame), m_spInstrument(instrument)
{
    if (m_spInstrument) {
        m_pSettings = std::make_unique<CSourceSettings>(
            setup_names::ModuleSourceSettingsPath(configFolder, moduleText), ReadInstrumentProfile(instrument));
    }
}

// The window is destroyed here, while the selector and combo box members still exist; members are
// destructed only after this body has run.
CSourceMainPage::~CSourceMainPage()
{
    if (m_pSettings)
        m_pSettings->SaveFile();
    if (GetSafeHwnd())
        DestroyWindow();
}

void CSourceMainPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SOURCE_WAVELENGTHS, m_wavelengths);
    DDX_Control(dx, IDC_SOURCE_AUTO_OFF, m_autoOff);
}

BOOL CSourceMainPage::OnInitDialog()
{
    // The combo boxes are bound to their controls through DoDataExchange, which must have happened
    // before strings are added to them below.
    CXCustomPage::OnInitDialog();
    // The knob fills the "Modulation" group below its caption.
    CRect place;
    GetDlgItem(IDC_SOURCE_MODULATION_GROUP)->GetWindowRect(&place);
    ScreenToClient(&place);
    place.DeflateRect(8, 18, 8, 8);
    m_selector.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, IDC_SOURCE_SELECTOR);
    m_selector.SetLabelFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));

    SetDlgItemText(IDC_SOURCE_VFL, textOr(IDS_SOURCE_VFL, "VFL"));
    SetDlgItemText(IDC_SOURCE_WAVELENGTH_RADIO, textOr(IDS_SOURCE_WAVELENGTH, "Wavelength:"));
    SetDlgItemText(IDC_SOURCE_WAVELENGTH_LABEL, textOr(IDS_SOURCE_WAVELENGTH, "Wavelength:"));
    // FillFromInstrument shows either the label or the radio button, never both, so the label is
    // moved to the radio's left edge. It keeps its own top, width and height.
    CRect radio;
    CRect label;
    GetDlgItem(IDC_SOURCE_WAVELENGTH_RADIO)->GetWindowRect(&radio);
    GetDlgItem(IDC_SOURCE_WAVELENGTH_LABEL)->GetWindowRect(&label);
    ScreenToClient(&radio);
    ScreenToClient(&label);
    GetDlgItem(IDC_SOURCE_WAVELENGTH_LABEL)
        ->MoveWindow(CRect(radio.left, label.top, radio.left + label.Width(), label.bottom), TRUE);

    m_autoOff.AddString(textOr(IDS_SOURCE_DISABLED, "Disabled"));
    for (const char* minutes : kAutoOffMinutes)
        m_autoOff.AddString(CString(minutes) + textOr(IDS_SOURCE_MIN, "min"));
    // The stored choice is the list index: 0 is "Disabled", and 1, 2 and 3 are 10, 20 and 30
    // minutes. A value outside 0 to 3 shows "Disabled" without changing the setting.
    const LONG choice = m_pSettings ? m_pSettings->GetAutoOffChoice() : 0;
    m_autoOff.SetCurSel(choice >= 0 && choice <= 3 ? static_cast<int>(choice) : 0);

    // The texts are kept in a member because the items take pointers from GetString, which must
    // stay valid after this method returns. Changing m_texts later would invalidate them.
    m_texts = {textOr(IDS_SOURCE_CW, "CW"), textOr(IDS_SOURCE_1HZ, "1 Hz"), textOr(IDS_SOURCE_1KHZ, "1 kHz"),
        textOr(IDS_SOURCE_2KHZ, "2 kHz")};
    // 1 Hz starts disabled because only the VFL uses it, and the page opens with the wavelength
    // radio checked.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i] = {m_texts[i].GetString(), i == k1Hz ? 0 : 1, {}};
    m_selector.SetItems(m_items.data(), kPositions, kCw);
    check(IDC_SOURCE_WAVELENGTH_RADIO, true);
    // Without settings there is nothing the page could change.
    if (!m_pSettings)
        enableAll(false);
    return TRUE;
}

// False for a missing instrument, one without IInstrument, and one that is still initializing or
// defective. A failing state query is thrown instead of being reported as false.
bool CSourceMainPage::instrumentUsable() const
{
    ComPtr<IInstrument> instrument;
    if (!m_spInstrument || FAILED(m_spInstrument->QueryInterface(IInstrument::iid, instrument.putVoid())))
        return false;
    EInstrumentState state{};
    throwIfFailed(instrument->get_InstrumentState(&state), instrument.get());
    return state != InstrumentInitializeInProgress && state != InstrumentDefective;
}

// Having the IVfl interface is the whole test; the instrument's state plays no part, and a null
// instrument gives false.
bool CSourceMainPage::hasVfl() const
{
    ComPtr<io::IVfl> vfl;
    return m_spInstrument && SUCCEEDED(m_spInstrument->QueryInterface(io::IVfl::iid, vfl.putVoid()));
}

// Uses m_spInstrument without testing it, so it may be called only once the instrument is known to
// be there. FillFromInstrument calls it behind instrumentUsable. A module without IModuleInfo
// causes a throw.
LONG CSourceMainPage::modelNumber() const
{
    ComPtr<io::IModuleInfo> module;
    throwIfFailed(m_spInstrument->QueryInterface(io::IModuleInfo::iid, module.putVoid()));
    LONG model = 0;
    throwIfFailed(module->get_ModelNumber(&model), module.get());
    return model;
}

// Updates the settings only and leaves the controls alone; they follow at the next
// FillFromInstrument or OnSetActive. The new profile is set before the rebuild. With a stored
// index of 2 and only two wavelengths left, the index goes back to 0.
void CSourceMainPage::RefreshFromInstrument()
{
    if (!m_pSettings || !m_spInstrument)
        return;
    m_pSettings->SetInstrument(ReadInstrumentProfile(m_spInstrument.get()));
    m_pSettings->LoadAndRebuild();
    // The index must name a wavelength the module has now.
    if (m_pSettings->GetCurrentWavelengthIndex() >= m_pSettings->GetWavelengthCount())
        m_pSettings->SetCurrentWavelengthIndex(0);
}

// Brings the controls into line with the settings, in three cases: VFL checked, laser without
// wavelengths, and laser with wavelengths. It can also correct the settings, clearing the VFL
// choice on a module without one and replacing a CW modulation that is not allowed. If the
// instrument is not usable, only the auto-off list and the blink box are updated.
void CSourceMainPage::FillFromInstrument()
{
    if (!m_pSettings || !GetSafeHwnd())
        return;
    if (instrumentUsable()) {
        const bool vfl = hasVfl();
        show(IDC_SOURCE_WAVELENGTH_LABEL, !vfl);
        show(IDC_SOURCE_WAVELENGTH_RADIO, vfl);
        show(IDC_SOURCE_VFL, vfl);
        if (!vfl) {
            m_pSettings->SetVflSelected(0);
            check(IDC_SOURCE_VFL, false);
            check(IDC_SOURCE_WAVELENGTH_RADIO, true);
        }
        enable(IDC_SOURCE_WAVELENGTH_RADIO, hasWavelengths());
        enable(IDC_SOURCE_WAVELENGTHS, hasWavelengths() && !checked(IDC_SOURCE_VFL));
        // The VFL has only CW and 1 Hz. Blinking is cleared in the check box alone; the stored
        // blink option is not written here.
        if (checked(IDC_SOURCE_VFL)) {
            enablePosition(k1kHz, false);
            enablePosition(k2kHz, false);
            enablePosition(kCw, true);
            enablePosition(k1Hz, true);
            check(IDC_SOURCE_BLINK, false);
            enable(IDC_SOURCE_BLINK, false);
            const LONG modulation = m_pSettings->GetVflModulation();
            if (modulation == CSourceSettings::VflCw || modulation == CSourceSettings::VflBlink1Hz)
                selectPosition(modulation == CSourceSettings::VflCw ? kCw : k1Hz);
        } else if (!hasWavelengths()) {
            // No laser wavelength yet: nothing of the laser can be chosen.
            for (int position = 0; position < kPositions; ++position)
                enablePosition(position, false);
            enable(IDC_SOURCE_BLINK, false);
        } else {
            enablePosition(k1kHz, true);
            enablePosition(k2kHz, true);
            enablePosition(k1Hz, false);
            // Wavelengths are held in metres, so 850e-9 becomes 850. The margin of one nanometre
            // on either side absorbs the inexact floating-point product.
            const double nanometres = m_pSettings->GetWavelength(-1) * 1e9;
            // CW is ruled out at 850 nm on models below 155, and at every wavelength while
            // blinking is checked. For example, 850 nm on model 154 has no CW, while 1310 nm on
            // the same model keeps it. The model number is queried only when the wavelength
            // matches.
            const bool noCw = (nanometres > 849.0 && nanometres < 851.0 && modelNumber() < 155)
                || checked(IDC_SOURCE_BLINK);
            enablePosition(kCw, !noCw);
            // A stored CW is replaced before the modulation is read below; otherwise the selector
            // would be set to a position that has just been disabled.
            if (noCw && m_pSettings->GetLaserModulation() == CSourceSettings::LaserCw)
                m_pSettings->SetLaserModulation(CSourceSettings::Laser2kHz);
            const LONG modulation = m_pSettings->GetLaserModulation();
            enable(IDC_SOURCE_BLINK, modulation != CSourceSettings::LaserCw);
            // After CW is dealt with, a stored 0 selects 2 kHz and any other value 1 kHz.
            selectPosition(modulation == CSourceSettings::LaserCw ? kCw : modulation != 0 ? k1kHz : k2kHz);
        }
    }
    const LONG choice = m_pSettings->GetAutoOffChoice();
    if (choice >= 0 && choice <= 3)
        m_autoOff.SetCurSel(static_cast<int>(choice));
    // Skipped for the VFL, so that the box cleared above is not checked again from the stored
    // option.
    if (!checked(IDC_SOURCE_VFL))
        check(IDC_SOURCE_BLINK, m_pSettings->IsSecondOptionOn());
}

BOOL CSourceMainPage::OnSetActive()
{
    if (m_pSettings) {
        const bool vfl = m_pSettings->IsFirstOptionOn();
        FillFromInstrument();
        if (instrumentUsable())
            fillWavelengths();
        check(IDC_SOURCE_WAVELENGTH_RADIO, !vfl);
        check(IDC_SOURCE_VFL, vfl);
        enable(IDC_SOURCE_WAVELENGTHS, !vfl && hasWavelengths());
    }
    // The frame is told even when the page has no settings. ApplyUserRights comes last because the
    // page has by then enabled its controls and would otherwise override what the rights set.
    if (m_pFrame) {
        m_pFrame->SendMessage(kPageShownMessage, kSourceViewState, 0);
        if (auto* frame = dynamic_cast<CModeFrame*>(m_pFrame))
            frame->ApplyUserRights();
    }
    return TRUE;
}

// The entries must stay in the order of the settings' wavelengths, since the handlers store the
// list's selection directly as the wavelength index. The caller must have checked m_pSettings.
void CSourceMainPage::fillWavelengths()
{
    m_wavelengths.ResetContent();
    char text[32];
    for (LONG i = 0; i < m_pSettings->GetWavelengthCount(); ++i) {
        std::snprintf(text, sizeof text, "%.0f nm", m_pSettings->GetWavelength(i) * 1e9);
        m_wavelengths.AddString(text);
    }
    // SelectString matches the beginning of an entry, so 1.31e-6 m gives "1310" and finds "1310
    // nm". If nothing matches, the first entry is shown, but the stored index is not changed.
    std::snprintf(text, sizeof text, "%.0f", m_pSettings->GetWavelength(-1) * 1e9);
    if (m_wavelengths.SelectString(-1, text) < 0 && m_wavelengths.GetCount() > 0)
        m_wavelengths.SetCurSel(0);
}

// When the module stops, the controls are first enabled wholesale and FillFromInstrument then
// disables what the current output does not offer. It must therefore come last.
void CSourceMainPage::EnableControls(bool running)
{
    if (!m_pSettings || !GetSafeHwnd())
        return;
    for (int id : {IDC_SOURCE_BLINK, IDC_SOURCE_WAVELENGTH_RADIO, IDC_SOURCE_VFL, IDC_SOURCE_AUTO_OFF_LABEL,
             IDC_SOURCE_AUTO_OFF})
        enable(id, !running);
    enable(IDC_SOURCE_WAVELENGTHS, !running && !m_pSettings->IsFirstOptionOn() && hasWavelengths());
    for (int position = 0; position < kPositions; ++position)
        enablePosition(position, !running);
    if (!running) {
        selectPosition(m_selector.GetSelection());
        FillFromInstrument();
    }
}

void CSourceMainPage::OnWavelengthOutput()
{
    if (!m_pSettings)
        return;
    // The list stands between the two radios: each unchecks the other itself.
    check(IDC_SOURCE_VFL, false);
    enable(IDC_SOURCE_WAVELENGTHS, hasWavelengths());
    const int selection = m_wavelengths.GetCurSel();
    if (selection >= 0)
        m_pSettings->SetCurrentWavelengthIndex(selection);
    m_pSettings->SetVflSelected(0);
    // FillFromInstrument chooses its branch by the VFL button and not by the setting, so the
    // button had to be cleared before this call.
    FillFromInstrument();
}

void CSourceMainPage::OnVflOutput()
{
    if (!m_pSettings)
        return;
    check(IDC_SOURCE_WAVELENGTH_RADIO, false);
    enable(IDC_SOURCE_WAVELENGTHS, false);
    m_pSettings->SetVflSelected(1);
    FillFromInstrument();
    // The refill has to come first, as it disables the kilohertz positions the VFL does not have.
    // The position found is both shown and stored; a negative result leaves selector and settings
    // alone.
    const int next = m_selector.NextEnabledItem();
    if (next >= 0) {
        selectPosition(next);
        applyPosition(next);
    }
}

void CSourceMainPage::OnWavelengthChosen()
{
    const int selection = m_wavelengths.GetCurSel();
    if (!m_pSettings || selection < 0)
        return;
    m_pSettings->SetCurrentWavelengthIndex(selection);
    // The refill is needed because the wavelength decides whether CW is allowed: going to 850 nm
    // can move a stored CW to 2 kHz.
    FillFromInstrument();
}

void CSourceMainPage::OnBlink()
{
    if (!m_pSettings)
        return;
    const bool on = checked(IDC_SOURCE_BLINK);
    m_pSettings->SetBlink(on ? 1 : 0);
    if (on)
        enablePosition(kCw, false);
    // The refill sets the box from the stored option, so the option must be stored first. For the
    // laser it also turns a stored CW into 2 kHz while blinking is on.
    FillFromInstrument();
}

void CSourceMainPage::OnAutoOffChosen()
{
    if (m_pSettings)
        m_pSettings->SetAutoOffChoice(m_autoOff.GetCurSel());
}

void CSourceMainPage::OnSelectorNotify(NMHDR*, LRESULT* result)
{
    if (m_pSettings) {
        // The position is stored before the refill, which sets the selector from the stored
        // modulation and would otherwise undo the user's turn.
        applyPosition(m_selector.GetSelection());
        FillFromInstrument();
    }
    *result = 0;
}

// Only CW depends on the output chosen; 1 Hz is always written to the VFL's modulation and the
// kilohertz positions to the laser's. An unknown position changes nothing. m_pSettings is not
// tested here, so callers must do it.
void CSourceMainPage::applyPosition(int position)
{
    switch (position) {
    case kCw:
        if (checked(IDC_SOURCE_VFL))
            m_pSettings->SetVflModulation(CSourceSettings::VflCw);
        else
            m_pSettings->SetLaserModulation(CSourceSettings::LaserCw);
        enable(IDC_SOURCE_BLINK, false);
        break;
    case k1Hz:
        m_pSettings->SetVflModulation(CSourceSettings::VflBlink1Hz);
        enable(IDC_SOURCE_BLINK, false);
        break;
    case k1kHz:
        m_pSettings->SetLaserModulation(CSourceSettings::Laser1kHz);
        enable(IDC_SOURCE_BLINK, true);
        break;
    case k2kHz:
        m_pSettings->SetLaserModulation(CSourceSettings::Laser2kHz);
        enable(IDC_SOURCE_BLINK, true);
        break;
    default: break;
    }
}

void CSourceMainPage::enablePosition(int position, bool on) { m_selector.EnableItem(position, on); }

void CSourceMainPage::selectPosition(int position) { m_selector.SetSelection(position); }

void CSourceMainPage::enableAll(bool on)
{
    for (int id : {IDC_SOURCE_WAVELENGTH_RADIO, IDC_SOURCE_WAVELENGTH_LABEL, IDC_SOURCE_WAVELENGTHS, IDC_SOURCE_VFL,
             IDC_SOURCE_BLINK, IDC_SOURCE_AUTO_OFF_LABEL, IDC_SOURCE_AUTO_OFF})
        enable(id, on);
    for (int position = 0; position < kPositions; ++position)
        enablePosition(position, on);
    m_selector.EnableWindow(on);
}

bool CSourceMainPage::checked(int id) const { return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED; }

void CSourceMainPage::check(int id, bool on) { ::CheckDlgButton(GetSafeHwnd(), id, on ? BST_CHECKED : BST_UNCHECKED); }

// An id without a control is ignored, here and in show.
void CSourceMainPage::enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on);
}

void CSourceMainPage::show(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
