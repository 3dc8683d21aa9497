/*
 * Runs the program's main frame inside the test process and drives it with real taps. SetUp points
 * the shell's registry folders at a scratch folder and hooks the message boxes, and TearDown
 * undoes both. The box hook and the dialog timer are plain functions, so they reach the running
 * case through a static pointer. A passing case may leave its frame, folder and saved registry
 * values in a static slot, from which the next case adopts them or has them destroyed.
 */
#include "app/Duve/tests/FrameTest.h"

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/results/CXCustomTab.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/devices/OpticalSwitch.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace frame_testing {

namespace input = duve::testing;

FrameTest* FrameTest::s_current = nullptr;
// Filled only by TearDown and emptied by adoptKeptFrame or destroyKeptFrame. While it is set, the
// registry still points into the kept folder.
std::optional<FrameTest::KeptFrame> FrameTest::s_kept;

namespace {

constexpr const char* kShellKey = "Software\\Rera\\shell\\1.0\\";
// The order matters: saved values are stored in it and restoreShellFolders matches them to names
// by index.
constexpr const char* kShellFolders[] = {"ConfigPath", "DataPath"};

void pointShellAt(const std::filesystem::path& folder)
{
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "ConfigPath", (folder / "config").string() + "/");
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "DataPath", (folder / "data").string() + "/");
}

} // namespace

bool pumpUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit)
{
    return input::pumpUntil(done, limit);
}

void FrameTest::registerMeasuringServers()
{
    input::registerBuiltServers({"HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
        "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
}

void FrameTest::registerSwitchingServers()
{
    registerMeasuringServers();
    input::registerBuiltServers({"OpticalSwitch"});
}

void FrameTest::SetUp()
{
    s_current = this;
    SetMessageBoxHook(hookedBox);
    // The module bus of a test before is not this test's.
    ::unsetenv("DUVE_MODULEBUS_CONFIG");
    m_folder = input::makeScratchFolder("duve-frame");
    // The shell's folders are given back as they were: other tests of the program may use them.
    for (const char* name : kShellFolders)
        m_shellFolders.push_back(registry::readString(HKEY_LOCAL_MACHINE, kShellKey, name));
    // Only after the old values are read, or the scratch paths would be saved and later restored
    // as the originals.
    pointShellAt(m_folder);
    std::filesystem::create_directories(config());
}

void FrameTest::TearDown()
{
    // The callbacks stay until the frame is gone: a run that stopped early may still report.
    m_taps.clear();
    // With no taps left, a timer tick during the pumping below returns at once.
    m_tapsExpected.reset();
    m_endWatch.watch(nullptr);
    const bool keep = m_keep && !HasFailure() && m_frame && ::IsWindow(m_window);
    // A closed frame deletes itself, so m_frame can be non-null and dangling; the window handle
    // tells whether it may still be used.
    if (m_frame && ::IsWindow(m_window) && !keep)
        m_frame->DestroyWindow();
    input::pumpQueued();
    for (const UINT_PTR timer : m_timers)
        ::KillTimer(nullptr, timer);
    ::unsetenv("DUVE_MODULEBUS_CONFIG");
    SetMessageBoxHook(nullptr);
    s_current = nullptr;
    if (keep) {
        // The original registry values travel with the frame and are not restored yet, as the
        // living frame's folders must stay in force.
        s_kept = KeptFrame{m_folder, m_frame, m_window, m_shellFolders};
        return;
    }
    restoreShellFolders(m_shellFolders);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// Returns false and changes nothing when no frame was kept, so the caller can start its own.
// Otherwise the fresh folder made by SetUp is dropped for the kept one.
bool FrameTest::adoptKeptFrame()
{
    if (!s_kept)
        return false;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    m_folder = s_kept->folder;
    m_frame = s_kept->frame;
    m_window = s_kept->window;
    // SetUp ran while the registry still named the kept folder, so what it saved are scratch
    // paths. The true originals are those stored with the frame.
    m_shellFolders = s_kept->shellFolders;
    // Ownership is now this case's: its TearDown destroys the frame or keeps it again, and
    // TearDownTestSuite must not find it here.
    s_kept.reset();
    m_endWatch.watch(m_window);
    pointShellAt(m_folder);
    return true;
}

// Needs s_kept to be set, which both callers check. It hands the original registry values back
// without writing them: createFrame lets the case's TearDown restore them, TearDownTestSuite
// restores them at once.
FrameTest::ShellFolders FrameTest::destroyKeptFrame()
{
    KeptFrame kept = std::move(*s_kept);
    s_kept.reset();
    if (::IsWindow(kept.window))
        kept.frame->DestroyWindow();
    input::pumpQueued();
    std::error_code ignored;
    std::filesystem::remove_all(kept.folder, ignored);
    return kept.shellFolders;
}

void FrameTest::TearDownTestSuite()
{
    if (s_kept)
        restoreShellFolders(destroyKeptFrame());
}

void FrameTest::restoreShellFolders(const ShellFolders& folders)
{
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // An empty entry means the value did not exist before, so it is deleted instead of being
        // written as an empty string.
        if (folders[i])
            registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, kShellFolders[i], *folders[i]);
        else
            registry::deleteValue(HKEY_LOCAL_MACHINE, kShellKey, kShellFolders[i]);
    }
}

int FrameTest::answerBox(const std::string&)
{
    return IDOK;
}

int FrameTest::hookedBox(HWND, std::u16string_view text, std::u16string_view caption, UINT)
{
    if (!s_current)
        return IDOK;
    // Every box is kept, whatever a case answers: a start that fails is told by its box.
    const std::string utf8 = utf16ToUtf8(text);
    // Text and caption are pushed together, so the same index in both lists means the same box.
    // Both are there before answerBox runs, so an override can look at them.
    s_current->m_boxes.push_back(utf8);
    s_current->m_boxCaptions.push_back(utf16ToUtf8(caption));
    return s_current->answerBox(utf8);
}

void FrameTest::writePlatform(const std::string& lines)
{
    const auto platform = m_folder / "platform.cfg";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // variable names it. A second call replaces the lines.
    std::ofstream(platform) << lines;
    ::setenv("DUVE_MODULEBUS_CONFIG", platform.c_str(), 1);
}

void FrameTest::writeSwitchPlan(SHORT control, std::vector<CSrzSetupSwitch::Channel> channels)
{
    CSrzSetupSwitch plan;
    CSrzSetupSwitch::Entry entry;
    entry.name = "OSW42";
    entry.description = "Optical Switch";
    entry.inputPorts = 1;
    entry.outputPorts = 4;
    entry.channels = std::move(channels);
    plan.SetSwitches({entry});
    BOOL found = FALSE;
    plan.SelectSwitch("OSW42", found);
    plan.SetSwitchControl(control);
    ASSERT_TRUE(plan.Save((config() / "SetupSwitch.cfg").c_str()));
}

LONG FrameTest::switchPosition()
{
    ComPtr<IOpticalSwitchDevice> device;
    // EXPECT and not ASSERT, because ASSERT cannot return from a function with a value. A failed
    // binding is recorded and the position comes back as 0.
    EXPECT_EQ(CoGetObject(u"Rera.Instrument:sn(OSW42)", nullptr, IOpticalSwitchDevice::iid, device.putVoid()), S_OK);
    LONG position = 0;
    if (device)
        device->get_Position(&position);
    return position;
}

void FrameTest::showFrame(const std::string& commandLine)
{
    ASSERT_TRUE(createFrame(commandLine));
    m_frame->ActivateFrame(SW_SHOW);
}

void FrameTest::startFrame(const std::string& commandLine)
{
    // A fatal failure leaves only the function it happens in, so each nested step is wrapped to
    // stop this one too.
    ASSERT_NO_FATAL_FAILURE(showFrame(commandLine));
    ASSERT_NO_FATAL_FAILURE(awaitStart());
}

void FrameTest::awaitStart()
{
    // A start that fails says why in a box and closes the frame, which deletes itself.
    ASSERT_TRUE(pumpUntil([this] { return !::IsWindow(m_window) || m_frame->GetSourcePage() != nullptr; }));
    // The wait also ends when the window goes. This check must come before the next one, which
    // calls into a frame that is deleted by then.
    ASSERT_TRUE(::IsWindow(m_window)) << "the frame closed while starting; boxes: " << testing::PrintToString(m_boxes)
                                      << "; " << m_endWatch.howItEnded();
    ASSERT_NE(m_frame->GetSourcePage(), nullptr)
        << "instrument " << (m_frame->GetInstrument() ? "bound" : "not bound") << ", its start "
        << (m_frame->IsWaitingForInstrument() ? "awaited" : "reported") << "; boxes: " << testing::PrintToString(m_boxes);
    ASSERT_NO_FATAL_FAILURE(awaitInstrument());
}

void FrameTest::awaitInstrument()
{
    // A user acts once the instrument has started: until then the side bar waits for it.
    ASSERT_TRUE(pumpUntil([this] { return !::IsWindow(m_window) || !m_frame->IsWaitingForInstrument(); }));
    ASSERT_TRUE(::IsWindow(m_window)) << "the frame closed while the instrument started; boxes: "
                                      << testing::PrintToString(m_boxes) << "; " << m_endWatch.howItEnded();
}

HWND FrameTest::sideButton(int index) const
{
    return m_frame->GetButtonBar()->GetButton(index)->GetSafeHwnd();
}

void FrameTest::tapSideButton(int index)
{
    input::tap(sideButton(index));
    input::pumpQueued();
}

CPropertyPageDuveAdvanced* FrameTest::acquisitionPage()
{
    auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
    return view ? dynamic_cast<CPropertyPageDuveAdvanced*>(view->GetAcquisitionPage(false, 0)) : nullptr;
}

void FrameTest::tapDistanceLabel(int position)
{
    CPropertyPageDuveAdvanced* page = acquisitionPage();
    ASSERT_NE(page, nullptr);
    CXSelButton& distance = *page->GetSelector(CPropertyPageDuveAdvanced::Distance);
    // The position counts labels from "Auto" at 0, so 5 is 20 km and 6 is 40 km.
    input::tap(distance.GetSafeHwnd(), distance.LabelCentre(position));
    input::pumpQueued();
    ASSERT_EQ(distance.GetSelection(), position);
}

void FrameTest::showResultPage()
{
    CXCustomTab& tabs = m_frame->GetMainView()->GetSheet().GetTabCtrl();
    RECT item{};
    ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, m_frame->GetMainView()->GetResultTab(),
        reinterpret_cast<LPARAM>(&item));
    input::tap(tabs.GetSafeHwnd(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    input::pumpQueued();
}

double FrameTest::faceShare(int index, QRgb colour)
{
    const auto path = m_folder / "button.png";
    EXPECT_TRUE(captureWindowToPng(sideButton(index), path.string()));
    const QImage shot(QString::fromStdString(path.string()));
    // A picture that could not be read gives 0.0 and avoids a division by zero. In a 40 by 60
    // face, 1200 matching pixels give 0.5.
    return shot.isNull() ? 0.0
                         : double(input::countColour(shot, shot.rect(), colour)) / (shot.width() * shot.height());
}

bool FrameTest::instrumentIdle()
{
    ComPtr<instrument_orca::IStatus> status;
    // Starts as something other than Idle, so a failed query reads as not idle.
    EAcquisitionState state = Duve;
    if (SUCCEEDED(m_frame->GetInstrument()->QueryInterface(instrument_orca::IStatus::iid, status.putVoid())))
        status->get_AcquisitionState(&state);
    return state == Idle;
}

void FrameTest::measure()
{
    // The start is awaited before the end: right after the tap IsMeasuring may still be false, and
    // waiting for the end alone would succeed at once.
    input::tap(sideButton(side_bar::kStart));
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsMeasuring(); }));
    input::pumpQueued();
}

void FrameTest::everyTick(TIMERPROC callback)
{
    // Without a window the system picks the timer's id, which is kept for KillTimer. Such a timer
    // is served by whichever message loop the thread runs, a modal dialog's included.
    m_timers.push_back(::SetTimer(nullptr, 0, 20, callback));
}

bool FrameTest::centredOnFrame(const RECT& place) const
{
    RECT frame {};
    ::GetWindowRect(m_window, &frame);
    // For a frame from 100 to 900 and a dialog 300 wide, left must be (100 + 900 - 300) / 2 = 350.
    // With the frame from -200 to 200 the sum gives -150, which is clamped to 0. The dialog must
    // fit the screen, as clamp needs its lower bound not above its upper.
    const LONG width = place.right - place.left;
    const LONG height = place.bottom - place.top;
    // Inside the screen, as close to the frame's centre as it allows.
    const LONG left = std::clamp<LONG>((frame.left + frame.right - width) / 2, 0,
        ::GetSystemMetrics(SM_CXSCREEN) - width);
    const LONG top = std::clamp<LONG>((frame.top + frame.bottom - height) / 2, 0,
        ::GetSystemMetrics(SM_CYSCREEN) - height);
    return place.left == left && place.top == top;
}

void FrameTest::queueDialogTaps(std::deque<DialogTap> taps)
{
    // One timer serves the whole case; later calls only replace the queue, dropping taps not yet
    // given.
    if (!m_tapping) {
        everyTick(tapOnDialog);
        m_tapping = true;
    }
    m_taps = std::move(taps);
    if (m_taps.empty())
        m_tapsExpected.reset();
    else if (!m_tapsExpected)
        m_tapsExpected.emplace();
}

// A tap given only once the dialog on top shows its control and nothing waits to be handled.
void FrameTest::tapOnDialog(HWND, UINT, UINT_PTR, DWORD)
{
    FrameTest* test = s_current;
    HWND dialog = ::GetActiveWindow();
    // Returning early leaves the queue untouched, so the same tap is tried again at the next tick.
    if (!test || test->m_taps.empty() || !dialog || dialog == test->m_window
        || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    HWND control = ::GetDlgItem(dialog, test->m_taps.front().control);
    if (!control || !::IsWindowVisible(control))
        return;
    char16_t caption[128] = {};
    ::GetWindowTextW(dialog, caption, 128);
    const std::string shown = utf16ToUtf8(caption);
    // Only the last caption is compared: several taps on one dialog record it once, while A, B, A
    // gives three entries. Captions and places share their index.
    if (test->m_dialogs.empty() || test->m_dialogs.back() != shown) {
        test->m_dialogs.push_back(shown);
        RECT place {};
        ::GetWindowRect(dialog, &place);
        test->m_dialogPlaces.push_back(place);
    }
    // Copied and removed before the tap is given, so that a tick arriving while the tap is
    // handled, as in a dialog it opens, cannot give it twice.
    const DialogTap tap = test->m_taps.front();
    test->m_taps.pop_front();
    if (test->m_taps.empty())
        test->m_tapsExpected.reset();
    if (tap.row < 0) {
        input::tap(control);
        return;
    }
    // LVM_GETITEMRECT reads from the left field which part of the row is wanted, then overwrites
    // the rectangle with the result.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(control, LVM_GETITEMRECT, static_cast<WPARAM>(tap.row), reinterpret_cast<LPARAM>(&row));
    // Eight pixels in from the row's left edge and at mid height: a row from 40 to 58 is tapped at
    // 49.
    input::tap(control, POINT{row.left + 8, (row.top + row.bottom) / 2});
}

} // namespace frame_testing
