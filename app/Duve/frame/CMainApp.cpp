#include "app/Duve/frame/CMainApp.h"

#include "platform/win/HookApi.h"

#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CMainDoc.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainViewBidir.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinBidir.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/activex/CControlHost.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/server/ComApi.h"
#include "ruro/Ruro/CRegistryAccess.h"
#include "platform/com/Bstr.h"
#include "platform/com/SystemLocale.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/Capture.h"
#include "platform/win/DemoOptions.h"
#include "platform/win/GuiThread.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Rera\\PLATFORM\\1.0\\INSTALLED PRODUCTS\\PRODUCTS\\DUVE";
constexpr const char* kLanguageKey = "SOFTWARE\\Rera\\PLATFORM\\1.0\\INSTALLED PRODUCTS\\PRODUCTS\\DUVE\\LanguageDll";

std::string hex8(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

unsigned readHex(const std::string& text)
{
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// Unattended runs: a box's text goes to standard error and a message of OK alone is acknowledged at once.
int reportMessage(HWND, std::u16string_view text, std::u16string_view caption, UINT type)
{
    std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(caption).c_str(), utf16ToUtf8(text).c_str());
    // A question is left to the input, which answers it.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

std::filesystem::path programFolder()
{
    char16_t buffer[4096] = {};
    GetModuleFileNameW(nullptr, buffer, 4096);
    return std::filesystem::path(utf16ToUtf8(buffer)).parent_path();
}

} // namespace

int CBasicApp::GetSlot()
{
    return DuveCommandLine::Slot(ProgramCommandLine());
}

BOOL CBasicApp::InitInstance()
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return FALSE;
    m_bOleInitialized = true;
    OnInitStart();
    CDocTemplate* docTemplate = CreateDocTemplate();
    AddDocTemplate(docTemplate);
    OnInitEnd();
    // The shell command: a new document, which makes the frame and its view; the frame then shows
    // as the program was started.
    if (!docTemplate->OpenDocumentFile(nullptr, FALSE))
        return FALSE;
    auto* frame = dynamicDowncast<CFrameWnd>(m_pMainWnd);
    if (!frame)
        return FALSE;
    frame->ActivateFrame(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

int CBasicApp::ExitInstance()
{
    const int code = CWinApp::ExitInstance();
    if (m_bOleInitialized)
        CoUninitialize();
    m_bOleInitialized = false;
    return code;
}

CDocTemplate* CMainApp::CreateDocTemplate()
{
    if (DuveCommandLine::IsBidirectional(ProgramCommandLine())) {
        m_pModeManager = std::make_unique<CModeManagerBidir>();
        return new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMainDoc), RUNTIME_CLASS(CMainWinBidir),
            RUNTIME_CLASS(CMainViewBidir));
    }
    m_pModeManager = std::make_unique<CModeManager>();
    return new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMainDoc), RUNTIME_CLASS(CMainWinEnhancedToolBar),
        RUNTIME_CLASS(CMainView));
}

CString CMainApp::HelpFilePath(const std::string& language)
{
    char file[64];
    std::snprintf(file, sizeof file, "\\QvtOrcaDuve_%04u.hlp", readHex(language));
    const CString folder
        = CRegistryAccess().GetStringFromRegistry(kProductKey, "HELPPATH", "C:\\PROGRAM FILES\\Rera\\HELP", HKEY_LOCAL_MACHINE, false);
    return folder + file;
}

std::string CMainApp::FindLanguageDllKey(const std::string& language)
{
    const unsigned wanted = readHex(language);
    const auto exact = hex8(wanted);
    if (registry::keyExists(HKEY_LOCAL_MACHINE, std::string(kLanguageKey) + "\\" + exact))
        return exact;
    for (const auto& name : registry::subKeyNames(HKEY_LOCAL_MACHINE, kLanguageKey)) {
        if ((readHex(name) & 0x3FF) == (wanted & 0x3FF))
            return name;
    }
    return exact;
}

std::string CMainApp::SystemLanguageKey()
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(GetSystemDefaultLangID()));
    return FindLanguageDllKey(text);
}

std::string CMainApp::StartLanguage()
{
    if (auto value = registry::readString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language"))
        return *value;
    return SystemLanguageKey();
}

HMODULE CMainApp::LoadLanguageLibrary(unsigned language)
{
    const auto name = registry::readString(HKEY_LOCAL_MACHINE, std::string(kLanguageKey) + "\\" + hex8(language), "DUVE");
    if (!name || name->empty())
        return nullptr;
    // Only a file of the program's own folder: the name is a file name, never a path.
    const std::filesystem::path file(*name);
    if (file.has_parent_path() || *name == "." || *name == "..")
        return nullptr;
    const auto full = utf8ToUtf16((programFolder() / file).string());
    return LoadLibraryExW(full.c_str(), nullptr, 0);
}

bool CMainApp::takeOptions()
{
    std::string error;
    auto options = DemoOptions::parse(std::vector<std::string>(m_arguments.begin(), m_arguments.end()), error);
    if (!options || options->m_help) {
        m_failed = printUsage(options, options ? "" : "Duve: " + error,
                       "usage: Duve [FILE] [/URL:ADDRESS | /RAPI:ADDRESS] [/RUNAPPID:NUMBER] [/DUVE:ID/] [SLOT:NUMBER] "
                       "[BIDIR] [NOSHELL] [SCANHARD] [WIDTH:PIXELS] [--screenshot FILE.png] [--exit] [--input SCRIPT]\n"
                       "Measures with the instrument at ADDRESS under the platform's shell, or opens FILE.")
            != 0;
        return false;
    }
    m_screenshot = options->m_screenshot;
    m_exitAfterScreenshot = options->m_exitAfterScreenshot;
    m_input = std::move(options->m_input);
    for (const auto& unused : DuveCommandLine::UnusedArguments(options->m_rest))
        std::fprintf(stderr, "Duve: %s\n", unused.c_str());
    ProgramCommandLine() = DuveCommandLine::Join(options->m_rest);
    return true;
}

BOOL CMainApp::InitInstance()
{
    if (!takeOptions())
        return FALSE;
    if (m_exitAfterScreenshot || GuiThread::isOffscreen())
        SetMessageBoxHook(reportMessage);
    const std::string language = StartLanguage();
    if ((m_hLanguageDll = LoadLanguageLibrary(readHex(language)))) {
        m_hSavedResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hLanguageDll);
    }
    // The rotary select buttons of the dialog templates need their class.
    CXSelButton::RegisterWndClass(AfxGetInstanceHandle());
    // The help is in the language the user chose, even where no language library is installed.
    m_strHelpFilePath = HelpFilePath(language);
    AfxEnableControlContainer();
    // The command line fixes the frame for the whole run.
    if (!CBasicApp::InitInstance()) {
        m_failed = true;
        return FALSE;
    }
    return TRUE;
}

int CMainApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId)
{
    if (auto* frame = dynamic_cast<CBaseWinQvtDuve*>(AfxGetMainWnd()); frame && frame->GetSafeHwnd())
        return frame->MessageBox(prompt, nullptr, type, 0);
    return CBasicApp::DoMessageBox(prompt, type, promptId);
}

void CMainApp::StartFailed()
{
    if (auto* app = dynamic_cast<CMainApp*>(AfxGetApp()))
        app->m_failed = true;
}

int CMainApp::ExitInstance()
{
    for (HHOOK* hook : {&m_hModalHook, &m_hIdleHook}) {
        if (*hook)
            UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
    if (m_hLanguageDll) {
        AfxSetResourceHandle(m_hSavedResources);
        FreeLibrary(m_hLanguageDll);
        m_hLanguageDll = nullptr;
    }
    const int code = CBasicApp::ExitInstance();
    return m_failed ? 1 : code;
}

BOOL CMainApp::PumpMessage()
{
    try {
        return CWinApp::PumpMessage();
    } catch (const ComError& error) {
        ShowComError(error);
        return TRUE;
    }
}

BOOL CMainApp::OnIdle(LONG count)
{
    if (m_bFirstIdle && m_pMainWnd) {
        m_bFirstIdle = false;
        m_pMainWnd->PostMessage(CMainWin::kFirstIdleMessage);
        if (!m_screenshot.empty() || !m_input.empty() || m_exitAfterScreenshot) {
            postAutomation();
            m_hModalHook = SetWindowsHookExW(WH_MSGFILTER, automationInModalLoop, nullptr, 0);
            m_hIdleHook = SetWindowsHookExW(WH_FOREGROUNDIDLE, automationAtIdle, nullptr, GetCurrentThreadId());
        }
    }
    return CWinApp::OnIdle(count);
}

BOOL CMainApp::PreTranslateMessage(MSG* msg)
{
    if (msg->message == kAutomationMessage && m_pMainWnd && msg->hwnd == m_pMainWnd->m_hWnd) {
        m_bAutomationPosted = false;
        runAutomation();
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(msg);
}

LRESULT CMainApp::automationInModalLoop(int code, WPARAM wParam, LPARAM lParam)
{
    auto* app = static_cast<CMainApp*>(AfxGetApp());
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && app && msg && msg->message == kAutomationMessage && app->m_pMainWnd
        && msg->hwnd == app->m_pMainWnd->m_hWnd) {
        app->m_bAutomationPosted = false;
        app->runAutomation();
        return TRUE;
    }
    return CallNextHookEx(app ? app->m_hModalHook : nullptr, code, wParam, lParam);
}

// Called by whichever loop is about to wait for its next message, the modal ones included: the
// queue is empty, so every message the step gave, and what their handlers posted, has been handled.
LRESULT CMainApp::automationAtIdle(int code, WPARAM wParam, LPARAM lParam)
{
    auto* app = dynamic_cast<CMainApp*>(AfxGetApp());
    if (app && app->m_bResumeAtIdle && win::dispatchDepth() <= app->m_nResumeDepth && !app->mustWait()) {
        app->m_bResumeAtIdle = false;
        app->postAutomation();
    }
    return CallNextHookEx(app ? app->m_hIdleHook : nullptr, code, wParam, lParam);
}

void CMainApp::AutomationDispatched()
{
    auto* app = dynamic_cast<CMainApp*>(AfxGetApp());
    if (!app)
        return;
    app->m_bAutomationPosted = false;
    // The pump runs inside the handler one level up; its own idle moments do not count.
    app->resumeAtIdle(std::max(0, win::dispatchDepth() - 2));
}

void CMainApp::resumeAtIdle(int deepestLoop)
{
    m_bResumeAtIdle = true;
    m_nResumeDepth = deepestLoop;
}

void CMainApp::postAutomation()
{
    if (m_bAutomationPosted || !m_pMainWnd)
        return;
    m_bAutomationPosted = true;
    m_pMainWnd->PostMessage(kAutomationMessage);
}

bool CMainApp::mustWait() const
{
    if (m_bAwaitingInstrument || win::modalLoopEnding())
        return true;
    const auto* frame = static_cast<const CMainWin*>(m_pMainWnd);
    if (!frame)
        return false;
    // The first step goes on whatever runs; each step after a "wait", and the screenshot, waits for
    // the measurement or the print job the step before started. A measurement that asks first (a
    // document to save before Start closes it) waits for the answer, which the next step gives.
    const bool afterWait = m_nNextInput > 0 || m_nNextInput >= m_input.size();
    const bool measuring = frame->IsMeasuring() && !win::innermostModalWindow();
    return afterWait && (measuring || frame->IsPrinting());
}

void CMainApp::InstrumentStarted()
{
    auto* app = dynamic_cast<CMainApp*>(AfxGetApp());
    if (!app || !app->m_bAwaitingInstrument || !app->m_pMainWnd)
        return;
    app->m_bAwaitingInstrument = false;
    // After what the start itself posted: the side bar takes the instrument's state from it.
    app->resumeAtIdle();
}

void CMainApp::instrumentLimitReached(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto* app = dynamic_cast<CMainApp*>(AfxGetApp());
    if (!app || !app->m_bAwaitingInstrument)
        return;
    app->m_bAwaitingInstrument = false;
    std::fprintf(stderr, "Duve: the module has not finished its initialisation; the input is not given\n");
    app->m_failed = true;
    if (app->m_exitAfterScreenshot && app->m_pMainWnd)
        app->m_pMainWnd->PostMessage(WM_CLOSE);
}

void CMainApp::runAutomation()
{
    auto* frame = static_cast<CMainWin*>(m_pMainWnd);
    // A step that ended a dialog whose handler goes on waits for its modal loop to return, so that
    // it acts in the window given back, not in the one going; a step after a "wait" waits for the
    // measurement or print job.
    if (mustWait()) {
        resumeAtIdle();
        return;
    }
    // The input is for a ready window: a bound instrument first reports its initialisation.
    if (m_nNextInput == 0 && frame->IsWaitingForInstrument()) {
        m_bAwaitingInstrument = true;
        if (!m_bInstrumentLimitSet) {
            m_bInstrumentLimitSet = true;
            SetTimer(nullptr, 0, kInstrumentLimitMs, instrumentLimitReached);
        }
        return;
    }
    // A picture in the input is taken once the step before it is in, as the last one is, of the
    // window the user has in front: a dialog the input opened, else the main window.
    if (const std::string* shot = m_input.shotAt(m_nNextInput)) {
        ++m_nNextInput;
        HWND active = GetActiveWindow();
        if (writeScreenshot(active ? active : m_pMainWnd->m_hWnd, *shot))
            resumeAtIdle();
        return;
    }
    // The input goes through the queue first; the next step and the screenshot see what it changed.
    if (m_nNextInput < m_input.size()) {
        m_nNextInput = m_input.replay(m_pMainWnd->m_hWnd, m_nNextInput);
        resumeAtIdle();
        return;
    }
    // "--exit" alone ends the run as well, once its input is in.
    if (!m_screenshot.empty() && !writeScreenshot(m_pMainWnd->m_hWnd, m_screenshot))
        return;
    if (m_exitAfterScreenshot)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

// A picture that cannot be written ends the run as failed.
bool CMainApp::writeScreenshot(HWND window, const std::string& path)
{
    CWinApp::OnIdle(0);
    const bool written = captureWindowToPng(window, path);
    if (!written) {
        std::fprintf(stderr, "Duve: cannot write %s\n", path.c_str());
        m_failed = true;
        m_pMainWnd->PostMessage(WM_CLOSE);
    }
    return written;
}
