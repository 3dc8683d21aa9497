// The setup gallery: Duve's setup dialog over default records, without an instrument, for a
// person to look at.
//
//   setup-gallery [PAGE]                              shows the dialog on PAGE (General, Mode,
//                                                     Cable, EventTable or Acceptance) until it
//                                                     closes
//   setup-gallery Switch                              the dialog with a ready module on its
//                                                     Automation page, over two switches of the
//                                                     simulated platform
//   setup-gallery Verdict                             the pass/warning/fail dialog over two
//                                                     wavelengths, one failing and warning
//   setup-gallery Colors | Fiber | Subset             the cable page's colour-code, fibre and
//                                                     subset numbering dialogs
//   setup-gallery Advanced                            the advanced acquisition page over a
//                                                     two-wavelength module
//   setup-gallery Source                              the main view's light-source page over a
//                                                     module of three wavelengths with a locator
//   setup-gallery SetupName                           the box asking for a saved setup's name
//   setup-gallery Notepad | NotepadJob | NotepadComments
//                                                     the "Report/Documentation" dialog of a
//                                                     measured trace on its fibre, job or
//                                                     comments page
//   setup-gallery [PAGE] --screenshot out.png --exit  headless: writes the PNG and ends
//   --input "control:2905 key:Tab ..."                replays clicks and keys first (InputScript.h)

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CAcquisitionPageHost.h"
#include "app/Duve/setup/CDialogNotepadDuve.h"
#include "app/Duve/setup/COTDREditBox.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/CSetupColor.h"
#include "app/Duve/setup/CSetupFiber.h"
#include "app/Duve/setup/CSetupRibbon.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/Duve/setup/CThresholdFailWarnPass.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/InstrumentProfile.h"

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DemoRun.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

CDuveResultItem exceeded(int state, int kind, const char* label, double value, double threshold)
{
    CDuveResultItem item;
    item.state = state;
    item.kind = kind;
    item.label = label;
    item.value = value;
    item.threshold = threshold;
    return item;
}

// The verdict of a two-wavelength fibre: 1310 nm fails and warns, 1550 nm passes.
std::unique_ptr<CDialog> verdictDialog(const CDistanceUnit& unit, const CSrzSetupGeneral& general)
{
    // The dialog is built over the caller's distance unit and general setup. Items go in before
    // the window is created.
    auto dialog = std::make_unique<CThresholdFailWarnPass>(unit, general, true, nullptr);
    // Each value lies above its threshold: 0.52 over 0.3, 25300.0 over 20000.0, and -38.5 over
    // -40.0 because the less negative figure is the higher one. All three rows go to index 0, the
    // 1310 nm entry.
    dialog->AddItem(0, 1310, exceeded(2, CDuveResultItem::SpliceLoss, "2", 0.52, 0.3));
    dialog->AddItem(0, 1310, exceeded(1, CDuveResultItem::Reflectance, "3", -38.5, -40.0));
    dialog->AddItem(0, 1310, exceeded(2, CDuveResultItem::SpanLength, "", 25300.0, 20000.0));
    // Index 1 is given its wavelength but no items, which is how a wavelength without exceeded
    // values is set up.
    dialog->SetWavelength(1, 1550);
    // Create opens the dialog modeless and returns at once. When it fails, the dialog object is
    // freed on return and main gets null, which it reports as a window that could not be made.
    if (!dialog->Create(IDD_THRESHOLD_RESULT, nullptr))
        return nullptr;
    return dialog;
}

// The box the general page asks a saved setup's name with, opened modeless.
std::unique_ptr<CDialog> nameBox()
{
    auto box = std::make_unique<COTDREditBox>(nullptr);
    box->SetPrompt("Filename:");
    box->SetText("Site North");
    box->SetOkCaption("OK");
    box->SetCancelCaption("Cancel");
    // A null module name stands for the running program, so the icon is looked up among the
    // resources linked into the gallery itself.
    box->SetIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SAVE_SETUP)));
    if (!box->Create(IDD_OTDR_EDIT_BOX, nullptr))
        box.reset();
    return box;
}

// The cable page's dialogs, opened modeless over the cable.
std::unique_ptr<CDialog> cableDialog(const CString& name, CSerializableSetupCable& cable, const CString& folder)
{
    // The three names are tested here once more after main has chosen this function. Another name
    // leaves the pointer null and the template 0, and the test before Create turns that into a
    // null result.
    std::unique_ptr<CDialog> dialog;
    UINT templateId = 0;
    if (name == "Colors") {
        // The file name is appended to the folder as it stands, so the folder has to end in a
        // slash, as main's scratch path does.
        dialog = std::make_unique<CSetupColor>(nullptr, cable.GetInfo(), folder + "ColorCodeList.cfg");
        templateId = IDD_SETUP_COLOR;
    } else if (name == "Fiber") {
        dialog = std::make_unique<CSetupFiber>(nullptr, cable.GetFiber(), 0);
        templateId = IDD_SETUP_FIBER;
    } else if (name == "Subset") {
        dialog = std::make_unique<CSetupRibbon>(nullptr, cable.GetRibbon());
        templateId = IDD_SETUP_RIBBON;
    }
    if (dialog && !dialog->Create(templateId, nullptr))
        return nullptr;
    return dialog;
}

// The documentation of a measured trace, with its template-mode sentence under the comment.
CDataNotepadDuve documentedTrace()
{
    using L = CDataNotepadDuve;
    CDataNotepadDuve notepad;
    // Each text is paired with the constant of its line, so the order of the pairs does not
    // matter. A line without a pair keeps what a newly made notepad holds there.
    const std::pair<int, const char*> lines[] = {
        {L::LocationA, "Exchange 4"}, {L::LocationB, "Cabinet 17"}, {L::CableId, "NORTH-12"}, {L::FiberId, "Fiber007"},
        {L::FileName, "/media/usb/NORTH-12/Exchange 4_Fiber007.trc"}, {L::CableMaker, "Acme"},
        {L::FiberType, "G.652.D"}, {L::SubsetId, "Subset02"}, {L::ColorId, "GN"}, {L::JobId, "J-2026-118"},
        {L::TestDate, "2026-12-14"}, {L::TestTime, "08:45:00 GMT+1:00"}, {L::Contractor, "Builders Ltd"},
        {L::Customer, "Town council"}, {L::Reason, "Acceptance"}, {L::OperatorA, "Ann"}, {L::OperatorB, "Bob"},
        {L::UnitA, "ORCA-160"}, {L::SerialNumberA, "SN 0042"},
        {L::Comment, "Splice tray 3 re-made.\r\nConnector at the cabinet cleaned twice."},
        {L::Information, "This trace was used as a reference in Template mode."}};
    for (const auto& [line, text] : lines)
        notepad[line] = text;
    return notepad;
}

// The notepad and the cables are handed over by address. In main both are declared outside the
// block that holds the dialog, so the pointers stay valid for as long as the dialog lives.
std::unique_ptr<CDialog> notepadDialog(const CString& name, CDataNotepadDuve& notepad,
    CSerializableMultipleSetupCable& cables)
{
    // The mask takes the kReadOnly bits out of the flag word and leaves its other bits as they
    // are.
    auto dialog = std::make_unique<CDialogNotepadDuve>(nullptr, 0x1CB97FC7 & ~CNotepadPageDuve::kReadOnly, &cables, TRUE);
    dialog->SetData(&notepad, "DUVE.NPD");
    // Main sends every name that starts with "Notepad" here, so a name other than the two tested
    // opens page 0.
    dialog->SetActivePage(name == "NotepadJob" ? 1 : name == "NotepadComments" ? 2 : 0);
    if (!dialog->Create(CDialogNotepadDuve::kTemplate, nullptr))
        return nullptr;
    return dialog;
}

// Answers the advanced page's questions about its surroundings with fixed values: no template
// mode, no measurement, not busy, no reference traces. The distance unit is the exception, being
// handed out by reference, so the host has to outlive the page that uses it.
class GalleryHost : public CAcquisitionPageHost {
public:
    bool IsTemplateMode() const override { return false; }
    bool IsMeasuring() const override { return false; }
    bool IsBusy() const override { return false; }
    int GetPulseWidthDisplay() const override { return 0; }
    LONG GetAutoTimeIndex() const override { return 2; }
    CDistanceUnit& GetDistanceUnit() override { return unit; }
    std::vector<TraceAcquisition> GetReferenceTraces() const override { return {}; }

    // This unit belongs to the host and is made with defaults; it is not the one main passes to
    // the sheet and the verdict dialog.
    CDistanceUnit unit;
};

// A module of two wavelengths, 1310 nm on 5 km with 100 ns; the short range refuses 1 us.
struct AdvancedGallery {
    // Builds the page in a frame of its own and then fits the frame to it. Members are initialised
    // in the order of their declaration, so the module is ready when the container takes it.
    explicit AdvancedGallery(const CString& folder)
        : module(makeModule()), container(folder + "cont.cfg", module)
    {
        // The defaults come first so that they cannot overwrite the two family values set after
        // them.
        container.SetDefaults();
        container.m_familyBits = 1;
        container.m_familyCount = 1;
        // The size given here is provisional, since the end of the constructor replaces it with
        // the page's. The frame is a popup without a border.
        frame.CreateEx(0, AfxRegisterWndClass(0), "Advanced acquisition", WS_POPUP, 0, 0, 560, 240,
            nullptr, nullptr);
        // The last argument is a function the page can ask for the pulses allowed at a range. It
        // looks at the range alone: 1000 gives 10 ns and 100 ns, 5000 gives 100 ns and 1 us. So
        // 100 ns is allowed at every range, and the longer ones refuse 10 ns.
        page = std::make_unique<CPropertyPageDuveAdvanced>(&frame, module, 0, &container, host,
            CPropertyPageDuveAdvanced::SettingsPath(folder, "ORCA", 0), [](double, double range) {
                return range <= 1000 ? std::vector<double>{ 10e-9, 100e-9 } : std::vector<double>{ 100e-9, 1e-6 };
            });
        // The page may have no settings to give, hence the test; its window is created either way.
        if (CAcquisitionSettings* settings = page->GetSettings()) {
            // Counted in the profile's lists, index 1 is the range 5000 and the pulse 100 ns, a
            // pair the function above allows. Reordering or extending the front of those lists
            // changes what is selected here.
            settings->SetRangeIndex(0, 1);
            settings->SetPulseIndex(0, 1);
            settings->SetTimeIndex(0, 1);
        }
        page->Create(IDD_ACQUISITION_ADVANCED, &frame);
        page->ShowWindow(SW_SHOW);
        // The rectangle is in screen coordinates, so width and height are taken as differences.
        // SWP_NOMOVE keeps the frame where it is, and SWP_NOZORDER makes the null first argument
        // irrelevant.
        RECT size{};
        page->GetWindowRect(&size);
        frame.SetWindowPos(nullptr, 0, 0, size.right - size.left, size.bottom - size.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Static, because it runs in the constructor's initialiser list, before the other members
    // exist. Wavelengths are in metres (1310e-9 is 1310 nm), pulses in seconds (10e-9 is 10 ns)
    // and ranges in metres.
    static InstrumentRef makeModule()
    {
        auto profile = std::make_shared<InstrumentProfile>();
        profile->modelNumber = 160;
        profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 0, 0 } };
        profile->ranges = { 1000, 5000, 20000, 80000 };
        profile->pulses = { 10e-9, 100e-9, 1e-6 };
        return profile;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the page
    // goes while the frame, host, container and module it was given still exist.
    InstrumentRef module;
    CAcquisitionSettingsContainer container;
    GalleryHost host;
    CWnd frame;
    std::unique_ptr<CPropertyPageDuveAdvanced> page;
};

namespace io = instrument_orca;

// A ready module of three wavelengths with a visual fault locator, for the source page.
class PictureModule : public ObjectRoot, public IInstrument, public io::IModuleInfo, public io::IAcquisitionConfig,
                      public io::IVfl {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IInstrument, io::IModuleInfo, io::IAcquisitionConfig, io::IVfl>;

    // The comma expression stores the value and then yields S_OK, so one return statement does
    // both. The other getters with a fixed answer use the same form.
    HRESULT get_InstrumentState(EInstrumentState* value) override { return *value = InstrumentReady, S_OK; }
    // A method that answers E_NOTIMPL leaves its out parameter untouched, so a caller has to check
    // the result before it reads the value.
    HRESULT get_InstrumentStateDescription(BSTR*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Type(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ModelNumber(LONG* value) override { return *value = 155, S_OK; }
    HRESULT get_ManufacturingDate(DATE*) override { return E_NOTIMPL; }
    HRESULT get_AnalogPcbNumber(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_PcbRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_HardwareRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_FiberCode(EFiberCode* value) override { return *value = static_cast<EFiberCode>(0), S_OK; }
    // By the COM rule for out parameters the caller owns the returned array. The detach gives up
    // ownership, so the temporary wrapper does not free the array at the end of the statement.
    HRESULT get_Wavelengths(SAFEARRAY** out) override
    {
        const std::vector<double> wavelengths{1310e-9, 1550e-9, 1625e-9};
        *out = SafeArrayValue::fromSpan<double>(wavelengths).detach();
        return S_OK;
    }
    HRESULT get_Ranges(SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT get_Pulses(SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT ValidRanges(double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT ValidPulses(double, double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT get_Wavelength(double*) override { return E_NOTIMPL; }
    HRESULT get_Range(double*) override { return E_NOTIMPL; }
    HRESULT get_Pulse(double*) override { return E_NOTIMPL; }
    HRESULT get_Time(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Time(LONG) override { return E_NOTIMPL; }
    HRESULT get_NumberOfAverages(LONG*) override { return E_NOTIMPL; }
    HRESULT put_NumberOfAverages(LONG) override { return E_NOTIMPL; }
    HRESULT get_ConnectorLoss(double*) override { return E_NOTIMPL; }
    HRESULT put_ConnectorLoss(double) override { return E_NOTIMPL; }
    // Reading the mode succeeds with a fixed value while setting it is refused, so the mode stays
    // the same whatever the page asks for.
    HRESULT get_Mode(EAcquisitionMode* value) override { return *value = static_cast<EAcquisitionMode>(0), S_OK; }
    HRESULT put_Mode(EAcquisitionMode) override { return E_NOTIMPL; }
    HRESULT Settings(double, double, double) override { return E_NOTIMPL; }
    // The module can be asked for the locator's interface, but it keeps no state for it: reading
    // and setting both enabling and modulation are refused.
    HRESULT get_Enable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Enable(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_Modulation(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Modulation(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_ModulationValue(double*) override { return E_NOTIMPL; }
    HRESULT put_ModulationValue(double) override { return E_NOTIMPL; }
};

// The source page in a window of the main view's size, its module's wavelengths read.
class SourceWindow : public CWnd {
public:
    // The order is module, window, page, size, contents. The page is created as a child of this
    // window, so the window has to exist first, and the wavelengths are read once the page has its
    // own window.
    explicit SourceWindow(const CString& folder) : m_module(ComObject<PictureModule>::make())
    {
        CreateEx(0, nullptr, "Source", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
        // The module object carries four interfaces; the cast picks the IInstrument part that the
        // page is given.
        m_page = std::make_unique<CSourceMainPage>(nullptr, static_cast<IInstrument*>(m_module.get()), folder, "Gallery");
        m_page->Create(this);
        CRect place;
        m_page->GetWindowRect(&place);
        // The 800 by 600 window takes on the page's width and height at the origin. FALSE leaves
        // out the repaint, as the page has not been shown yet.
        MoveWindow(CRect(0, 0, place.Width(), place.Height()), FALSE);
        m_page->ShowWindow(SW_SHOW);
        m_page->RefreshFromInstrument();
        // A property sheet would make this call when it activates a page. The parent here is a
        // plain window, so the call is made by hand.
        m_page->OnSetActive();
    }
    // The page is released first, while its parent window still stands. Main destroys the window
    // after the run, so the handle is tested before the window is destroyed here; this covers a
    // window that still exists.
    ~SourceWindow() override
    {
        m_page.reset();
        if (GetSafeHwnd())
            DestroyWindow();
    }

private:
    // Declared ahead of the page, so that the module is the last of the two to go.
    ComPtr<ComObject<PictureModule>> m_module;
    std::unique_ptr<CSourceMainPage> m_page;
};

// A ready module: with it the sheet has its Automation page.
class ReadyModule : public ObjectRoot, public IInstrument {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IInstrument>;

    // Readiness is the one question this module answers. The sheet gets it as its instrument,
    // together with the container that prepareSwitches fills.
    HRESULT get_InstrumentState(EInstrumentState* value) override { return *value = InstrumentReady, S_OK; }
    HRESULT get_InstrumentStateDescription(BSTR*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }
};

// Two singlemode switches on the platform; the first is the plan's, its channels rearranged.
void prepareSwitches(CSrzSetupSwitch& plan, CAcquisitionSettingsContainer& container, const CString& folder)
{
    // Starts from the default platform and replaces nothing but its list of switches.
    modulebus::PlatformConfig platform = modulebus::defaultPlatformConfig();
    modulebus::OpticalSwitchSetup first;
    first.serialNumber = "OSW0000001";
    first.name = "Optical Switch";
    first.number = 3;
    // The second switch is a copy with four fields changed. Both keep the name "Optical Switch",
    // so it takes the serial number or the number, 3 or 4, to tell them apart.
    modulebus::OpticalSwitchSetup second = first;
    second.serialNumber = "OSW0000002";
    second.inputs = 2;
    second.channels = 16;
    second.number = 4;
    platform.switches = { first, second };
    // The shared simulated platform gets its switches before its classes are registered, so the
    // switches are in place for whatever is created through that registration.
    modulebus::SimulatedPlatform::instance().configure(platform);
    modulebus::registerPlatformClasses();
    // The container was made in main without a module, so it is given one settings object here,
    // over a newly made profile.
    container.AddSettings(std::make_unique<CAcquisitionSettings>(folder + "family.cfg", 0,
        std::make_shared<InstrumentProfile>()));
    CSrzSetupSwitch::Entry entry;
    // The plan names a switch by its serial number, not by its description. This text has to equal
    // the first switch's serial number above and the one given to SelectSwitch below.
    entry.name = "OSW0000001";
    entry.description = "Optical Switch";
    entry.inputPorts = 1;
    entry.outputPorts = 8;
    // The sequence 3, 1, 2, 4 to 8 is the rearrangement. Each name is a space and one digit, so
    // channel[1] is the digit: " 6" gets 0 and the other seven get 1. A two-digit name would need
    // another test.
    for (const char* channel : { " 3", " 1", " 2", " 4", " 5", " 6", " 7", " 8" })
        entry.channels.push_back({ channel, channel[1] == '6' ? 0 : 1 });
    // The list goes in first, because SelectSwitch then picks an entry from it by name.
    plan.SetSwitches({ entry });
    BOOL found = FALSE;
    plan.SelectSwitch("OSW0000001", found);
    plan.SetRepetition(2);
    plan.SetLoops(5);
}

} // namespace

// Sets up default records, opens the one window that the page name asks for and runs it. The
// records are declared ahead of the block that holds the windows, so they outlive them. The result
// is 1 when the temporary folder or the window cannot be made, otherwise what the run or the usage
// message returns.
int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    // The options are empty when parsing failed, so that is tested before anything is read from
    // them. One free argument is the page; two, such as "General Mode", lead to the usage message.
    if (!options || options->m_help || options->m_rest.size() > 1)
        return printUsage(options, problem, "usage: setup-gallery [PAGE] [--screenshot FILE.png] [--exit] [--input SCRIPT]");
    // What OK writes goes to a folder of the gallery's own, gone when it ends.
    std::optional<TemporaryFolder> temporary;
    // The folder is made inside the try block but has to last until main ends, so the optional is
    // declared outside and filled here.
    try {
        temporary.emplace("setup-gallery");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "setup-gallery: %s\n", error.what());
        return 1;
    }
    const std::filesystem::path& folder = temporary->path();
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    acceptance.Set(CSerializableSetupAcceptance::WarningActive, 1);
    acceptance.GetWarningThreshold(0).m_spliceLoss = 0.3;
    CSerializableMultipleSetupCable cables;
    // A reference, so the lines below change the current cable inside the collection and not a
    // copy of it.
    auto& cable = cables.GetCurrentCable();
    cable.GetInfo().m_cableId = "NORTH-12";
    cable.GetInfo().m_locationA = "Exchange 4";
    cable.GetInfo().m_locationB = "Cabinet 17";
    cable.GetInfo().m_cableMaker = "Acme";
    cable.GetInfo().m_fiberType = "G.652.D";
    cable.GetRibbon().m_inUse = 1;
    cable.GetRibbon().m_countingMode = 1;
    cable.GetRibbon().m_numberingRange = 1;
    cable.GetFiber().m_numberingRange = 1;
    cable.GetAutoNaming().m_includeLocationA = 1;
    cable.GetAutoNaming().m_includeSubsetId = 1;
    cable.GetInfo().m_colourForm = CSerializableSetupCableInfo::FullNames;
    cable.GetInfo().m_colourCodeName = "Default";
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    CSrzSetupMode mode;
    CSrzSetupSwitch switchPlan;
    // The setup is made over the addresses of the records above, which is why it is declared after
    // them and destroyed before them. The list goes by position: the two null entries hold their
    // places and must stay.
    auto setup = MakeSetupOver({ &cables, &acceptance, nullptr, nullptr, &eventTable, &general, &mode, &switchPlan });
    CDistanceUnit unit;
    int pageIndex = 0;
    CString pageName = options->m_rest.empty() ? CString("General") : CString(options->m_rest[0].c_str());
    // The trailing slash is needed because file names are appended directly, as in scratch +
    // "family.cfg".
    const CString scratch((folder.string() + "/").c_str());
    CAcquisitionSettingsContainer container(scratch + "_AcqSettingsCont.cfg", {});
    // Stays null for every page but Switch. The sheet then gets a null instrument and, by the test
    // in its arguments, no container.
    ComPtr<ComObject<ReadyModule>> module;
    if (pageName == "Switch") {
        prepareSwitches(switchPlan, container, scratch);
        module = ComObject<ReadyModule>::make();
    }
    // The mode page in template mode, offered while documents are open.
    const bool documentsOpen = pageName == "Template";
    // Template is a further page name: it selects mode 2 and is then replaced by Mode, the page
    // the sheet is to open. The flag is taken before that, since the comparison would fail once
    // the name is changed.
    if (documentsOpen) {
        mode.SetMode(2);
        pageName = "Mode";
    }
    int status = 0;
    CDataNotepadDuve notepad = documentedTrace();
    {
        // The sheet object is built for every page name, but it gets a window only in the last
        // branch below. The enclosing block makes all the window objects go before the records and
        // the temporary folder.
        CDuveSetupSheet sheet(nullptr, &pageIndex, &pageName, scratch, CPropertySheetSetup::Normal, unit,
            static_cast<IInstrument*>(module.get()), "", documentsOpen, *setup, CDuveSetupSheet::Lists {},
            module ? &container : nullptr, nullptr);
        // One of these three pointers at most is filled in a run. The first also holds the cable,
        // name and notepad dialogs, not the verdict alone.
        std::unique_ptr<CDialog> verdict;
        std::unique_ptr<AdvancedGallery> advanced;
        std::unique_ptr<SourceWindow> source;
        // A name that matches none of the tests goes to the sheet, so the page names of the sheet
        // are not checked here.
        if (pageName == "Verdict")
            verdict = verdictDialog(unit, general);
        else if (pageName == "Colors" || pageName == "Fiber" || pageName == "Subset")
            verdict = cableDialog(pageName, cable, scratch);
        else if (pageName == "Advanced")
            advanced = std::make_unique<AdvancedGallery>(scratch);
        else if (pageName == "Source")
            source = std::make_unique<SourceWindow>(scratch);
        else if (pageName == "SetupName")
            verdict = nameBox();
        else if (pageName.Left(7) == "Notepad")
            verdict = notepadDialog(pageName, notepad, cables);
        else
            sheet.Create(IDD_SETUP_SHEET, nullptr);
        // The casts give all branches the common type CWnd&. If a dialog could not be created, its
        // pointer is null and the choice falls to the sheet, which has no window in that run; the
        // handle test below then reports the failure.
        CWnd& dialog = advanced ? advanced->frame
            : verdict           ? static_cast<CWnd&>(*verdict)
            : source            ? static_cast<CWnd&>(*source)
                                : static_cast<CWnd&>(sheet);
        if (!dialog.GetSafeHwnd()) {
            std::fprintf(stderr, "setup-gallery: cannot create the dialog\n");
            status = 1;
        } else {
            status = runDemoWindow(dialog.GetSafeHwnd(), *options, "setup-gallery");
            // The window may already have been closed during the run, so the handle is tested
            // again before it is destroyed.
            if (dialog.GetSafeHwnd())
                dialog.DestroyWindow();
        }
    }
    return status;
}
