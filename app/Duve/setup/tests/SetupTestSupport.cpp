/*
 * Runs the setup dialog modeless over records the test owns, and drives it with real taps and
 * keys. CallerRecords builds the records and must outlive the OpenedSheet that is given them.
 * OpenedSheet creates the dialog, answers its questions from a queue, and handles the message
 * queue after each tap so that results can be read at once. Where a tap starts a modal loop the
 * test cannot go on itself, so a timer feeds the prepared steps or keys from inside that loop.
 * Those queues are file-wide variables, so only one such run can be under way at a time.
 */
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "platform/com/Bstr.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "ruro/Ruro/KeyboardType.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace setup_testing {


// The set sorts the names, so a comparison does not depend on the order in which the file system
// lists them.
std::set<std::string> ScratchFolder::files() const
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path())) {
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    }
    return names;
}

// On a failing result the output stays untouched. Otherwise detach gives the string up to the
// caller, who has to free it as usual for a BSTR output.
HRESULT StandInInstrument::get_SerialNumber(BSTR* value)
{
    if (FAILED(m_serialResult))
        return m_serialResult;
    *value = Bstr::fromUtf8(m_serial).detach();
    return S_OK;
}

namespace {

// The bidirectional mode needs the derived record type, not just another mode value, so the type
// is chosen before SetMode is called.
std::unique_ptr<CSrzSetupMode> modeRecord(SHORT mode)
{
    std::unique_ptr<CSrzSetupMode> record;
    if (mode == CSrzSetupMode::Bidirectional)
        record = std::make_unique<CBidirSrzSetupMode>();
    else
        record = std::make_unique<CSrzSetupMode>();
    record->SetMode(mode);
    return record;
}

} // namespace

// The parameter is called modeValue so that `mode` in the body means the member, which the
// initialiser list has already filled.
CallerRecords::CallerRecords(const CString& configFolder, SHORT modeValue)
    : mode(modeRecord(modeValue)), container(configFolder + "_AcqSettingsCont.cfg", {}),
      storage(configFolder)
{
    // The setup is given the addresses of its sibling members, so a CallerRecords has to stay
    // where it was made while the setup or a dialog uses it.
    setup = std::make_unique<CSrzSetup>(&cables, &acceptance, &acquisition, &specific, &eventTable, &general,
        mode.get(), &switchPlan);
}

CDuveSetupSheet::Lists CallerRecords::lists()
{
    return { &location, &cableMfr, &fiberType, &customers, &operators, &jobIds, &contractors, &reasons };
}

OpenedSheet::OpenedSheet(CallerRecords& records, const CString& configFolder, int sheetType, IUnknown* instrument,
    bool documentsOpen, const CString& switchInUse, CWnd* owner)
{
    // The switch page lists the simulated platform's switches.
    if (FAILED(modulebus::registerPlatformClasses()))
        throw std::runtime_error("the platform's classes could not be registered");
    // The dialog gets the addresses of pageIndex and pageName, which is how a test reads the page
    // it closed on.
    m_pDialog = std::make_unique<CDuveSetupSheet>(owner, &pageIndex, &pageName, configFolder, sheetType,
        records.unit, instrument, switchInUse, documentsOpen, *records.setup, records.lists(), &records.container,
        &records.storage);
    // Set before Create, so that a question asked during creation is answered too. Answers are
    // used up from the front: with { IDCANCEL } queued, the first question gets IDCANCEL and the
    // next one IDOK. The text of each question is kept for the test to check.
    m_pDialog->GetSheet()->SetQuestion([this](const CString& text, UINT) {
        questions.push_back(text.GetString());
        if (answers.empty())
            return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    if (!m_pDialog->Create(IDD_SETUP_SHEET, owner))
        throw std::runtime_error("the setup dialog could not be made");
    m_pDialog->ShowWindow(SW_SHOW);
    duve::testing::pumpQueued();
}

OpenedSheet::~OpenedSheet()
{
    // OK or Cancel may already have destroyed the window, in which case the handle is null and
    // there is nothing left to destroy.
    if (m_pDialog->GetSafeHwnd())
        m_pDialog->DestroyWindow();
}

std::vector<std::string> OpenedSheet::pageNames()
{
    std::vector<std::string> names;
    for (int index = 0; index < sheet().GetPageCount(); ++index)
        names.push_back(sheet().GetSetupPage(index)->PageName().GetString());
    return names;
}

std::string OpenedSheet::activePageName()
{
    CSetupPage* page = sheet().GetSetupPage(sheet().GetActivePage());
    return page ? page->GetWindowText().GetString() : "";
}

void OpenedSheet::tapDialogButton(int id)
{
    duve::testing::tap(::GetDlgItem(m_pDialog->GetSafeHwnd(), id));
    duve::testing::pumpQueued();
}

// Only the active page is searched, so a control on another page needs showPage first. Without an
// active page the result is null.
HWND OpenedSheet::pageControl(int id)
{
    CSetupPage* page = sheet().GetSetupPage(sheet().GetActivePage());
    return page ? ::GetDlgItem(page->GetSafeHwnd(), id) : nullptr;
}

void OpenedSheet::tapPageControl(int id)
{
    duve::testing::tap(pageControl(id));
    duve::testing::pumpQueued();
}

// Page indexes are also tab indexes. An unknown name throws, so a misspelt page ends the test with
// its name and does not turn into a tap in the wrong place.
POINT OpenedSheet::tabCentre(const std::string& name)
{
    for (int index = 0; index < sheet().GetPageCount(); ++index) {
        if (sheet().GetSetupPage(index)->PageName().GetString() == name) {
            RECT tab{};
            sheet().GetTabControl()->GetItemRect(index, &tab);
            return POINT{ (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2 };
        }
    }
    throw std::runtime_error("no page " + name);
}

void OpenedSheet::showPage(const std::string& name)
{
    duve::testing::tap(sheet().GetTabControl()->GetSafeHwnd(), tabCentre(name));
    duve::testing::pumpQueued();
}

namespace {

constexpr int kEntryId = 6013;
constexpr int kBackspace = 6054;
constexpr int kPoint = 6048;
constexpr int kSign = 6057;
constexpr int kEnter = 6052;
// Enough backspaces for an entry of up to twelve characters; any left over meet an empty entry.
constexpr int kClearing = 12;

// The timer callback has no argument for data of our own, so the keys still to be touched are kept
// here.
std::deque<int> g_keys;

// The keypad is recognised by having both its entry field and its Enter key. Null means that it is
// not open yet or no longer active, and the callback then waits for the next tick.
HWND openKeypad()
{
    HWND active = ::GetActiveWindow();
    return active && ::GetDlgItem(active, kEntryId) && ::GetDlgItem(active, kEnter) ? active : nullptr;
}

void nextKey(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND keypad = openKeypad();
    // The next key waits until no posted message or input is pending, which means the keypad has
    // handled the one before.
    if (!keypad || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    if (g_keys.empty()) {
        ::KillTimer(nullptr, timer);
        return;
    }
    const int key = g_keys.front();
    // Taken off the queue before the tap, so a tick that came in during the tap would find the
    // next key and not repeat this one.
    g_keys.pop_front();
    duve::testing::tap(::GetDlgItem(keypad, key));
}

} // namespace

namespace {

std::deque<ModalStep> g_steps;
HWND g_opener = nullptr;

void nextStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    // The window that was active before the tap is left out, so no step runs against the opener
    // while the modal dialog is still on its way.
    if (!dialog || dialog == g_opener || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    if (g_steps.empty()) {
        ::KillTimer(nullptr, timer);
        return;
    }
    // Moved out of the queue before it runs: the step may start a message loop of its own, and the
    // queue can then change under it.
    const ModalStep step = std::move(g_steps.front());
    g_steps.pop_front();
    step(dialog);
}

} // namespace

void tapIntoModal(HWND trigger, std::vector<ModalStep> steps)
{
    RECT client{};
    ::GetClientRect(trigger, &client);
    tapIntoModal(trigger, POINT{ (client.left + client.right) / 2, (client.top + client.bottom) / 2 }, std::move(steps));
}

// The timer must be running before the tap, because the tap may not return until the dialog has
// closed. The last step closes the dialog, so the callback need not get another turn to stop the
// timer, and it is stopped here as well.
void tapIntoModal(HWND trigger, POINT at, std::vector<ModalStep> steps)
{
    const win::ExpectedModalLoops answered;
    g_opener = ::GetActiveWindow();
    g_steps.assign(steps.begin(), steps.end());
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, nextStep);
    duve::testing::tap(trigger, at);
    duve::testing::pumpQueued();
    ::KillTimer(nullptr, timer);
    g_steps.clear();
}

ModalStep TapControl(int id)
{
    return [id](HWND dialog) { duve::testing::tap(::GetDlgItem(dialog, id)); };
}

// The assertion returns from this step only. The dialog would then stay open for the steps that
// follow.
ModalStep ShowModePage()
{
    return [](HWND dialog) {
        auto* setup = dynamic_cast<CDuveSetupSheet*>(CWnd::FromHandle(dialog));
        ASSERT_NE(setup, nullptr);
        CPropertySheetSetup& sheet = *setup->GetSheet();
        for (int index = 0; index < sheet.GetPageCount(); ++index) {
            if (std::string(sheet.GetSetupPage(index)->PageName().GetString()) != "Mode")
                continue;
            RECT tab{};
            sheet.GetTabControl()->GetItemRect(index, &tab);
            duve::testing::tap(sheet.GetTabControl()->GetSafeHwnd(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        }
    };
}

ModalStep TypeText(std::u16string text)
{
    return [text = std::move(text)](HWND) { duve::testing::typeText(text); };
}

bool ControlEnabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// Text longer than 255 characters is cut to fit the buffer.
std::string WindowText(HWND window)
{
    char16_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return utf16ToUtf8(text);
}

// Accepts digits, a point and a minus sign only. "-1.5" becomes twelve backspaces, then kSign,
// 6301, kPoint, 6305 and kEnter. Enter closes the sequence, and the tap on the edit comes after
// the queue and the timer are ready, since the keypad's loop runs inside it.
void typeOnKeypad(HWND edit, const std::string& keys)
{
    const FixedKeyboardType onScreen(kQwertyKeyboard);
    const win::ExpectedModalLoops answered;
    g_keys.assign(kClearing, kBackspace);
    for (const char c : keys)
        g_keys.push_back(c == '.' ? kPoint : c == '-' ? kSign : 6300 + (c - '0'));
    g_keys.push_back(kEnter);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, nextKey);
    duve::testing::tap(edit);
    duve::testing::pumpQueued();
    ::KillTimer(nullptr, timer);
    g_keys.clear();
}

} // namespace setup_testing
