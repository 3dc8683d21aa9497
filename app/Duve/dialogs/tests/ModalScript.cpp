/*
 * Drives modal dialogs from inside their own message loops. The caller prepares a list of steps; a
 * timer running during the modal call takes one step at a time, as soon as the thread's queue
 * holds no posted message or input. The running script is shared with the timer through one global
 * pointer, so only one script can run at a time. When the steps are used up and a window stays
 * open, the timer cancels it, so the modal call can return. The typing helpers only build such
 * steps and do nothing until they are run.
 */
#include "ModalScript.h"

#include "platform/com/Bstr.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "ruro/Ruro/KeyboardType.h"

#include <deque>
#include <memory>

namespace dialogs_test {

namespace {

constexpr int kKeypadEntry = 6013;
constexpr int kKeypadBackspace = 6054;
constexpr int kKeypadPoint = 6048;
constexpr int kKeypadSign = 6057;
constexpr int kKeypadEnter = 6052;
// The digit keys have consecutive ids, so '7' is 6307.
constexpr int kKeypadDigit0 = 6300;
constexpr int kKeyboardEntry = 6013;
// The letter keys run on from 'a' in alphabetical order, so 'c' is 6076.
constexpr int kKeyboardFirstLetter = 6074;
constexpr int kKeyboardEnter = 6052;
constexpr int kKeyboardSpace = 6105;
constexpr int kKeyboardOk = 6067;
// Clears an old entry of up to twelve characters.
constexpr int kClearingPresses = 12;
// Ticks of nothing to do after the last step before the dialog counts as left open.
constexpr int kIdleTicksAfterLastStep = 20;

struct Script {
    // Asked again on each tick, because the window does not exist yet when the script is set up.
    std::function<HWND()> dialog;
    std::deque<Step> steps;
    int idleTicks = 0;
    bool leftOpen = false;
};
// A timer procedure has no parameter for the caller's data, so tick finds its script here. Set
// before the timer starts and cleared after it is killed.
Script* g_script = nullptr;

void tick(HWND, UINT, UINT_PTR, DWORD)
{
    Script& script = *g_script;
    HWND dialog = script.dialog();
    // Without a window, or with posted messages or input still waiting, the tick does nothing and
    // the next one tries again. This keeps a step from running before the effects of the previous
    // tap.
    if (!dialog || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    if (!script.steps.empty()) {
        // Taken out of the queue before it is run: if the step itself runs a message loop, a tick
        // arriving there goes on with the next step instead of repeating this one.
        Step step = std::move(script.steps.front());
        script.steps.pop_front();
        step(dialog);
        return;
    }
    if (++script.idleTicks >= kIdleTicksAfterLastStep) {
        // Whatever is still open on top (a box, a keypad, the dialog) is cancelled, top first.
        script.leftOpen = true;
        // Counting starts again after each cancel, so the window beneath gets another twenty idle
        // ticks to close by itself before it is cancelled too.
        script.idleTicks = 0;
        HWND top = topWindow();
        ::PostMessageW(top ? top : dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

} // namespace

HWND topWindow()
{
    // A modal window disables its owner: the enabled visible window is the one on top.
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM param) -> BOOL {
        // Returning TRUE goes on to the next window; the first one that is both visible and
        // enabled ends the search.
        if (!::IsWindowVisible(window) || !::IsWindowEnabled(window))
            return TRUE;
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

INT_PTR runModal(CDialog& dialog, std::vector<Step> steps)
{
    const win::ExpectedModalLoops answered;
    Script script;
    script.dialog = [&dialog] { return dialog.GetSafeHwnd(); };
    script.steps.assign(steps.begin(), steps.end());
    g_script = &script;
    // A timer without a window belongs to the thread, and the loop inside DoModal dispatches it to
    // tick. The returned id is needed to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, tick);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    g_script = nullptr;
    return script.leftOpen ? -2 : result;
}

void runOpened(const std::function<void()>& open, std::vector<Step> steps)
{
    const win::ExpectedModalLoops answered;
    Script script;
    // No dialog object is at hand here, so the target is whatever window is on top at each tick.
    script.dialog = topWindow;
    script.steps.assign(steps.begin(), steps.end());
    g_script = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, tick);
    open();
    ::KillTimer(nullptr, timer);
    g_script = nullptr;
}

HWND findControl(HWND root, int id)
{
    if (!root)
        return nullptr;
    if (HWND child = ::GetDlgItem(root, id))
        return child;
    // The callback receives a single LPARAM and cannot capture, so the wanted id and the result
    // travel together in this struct.
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(root, [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (::GetDlgCtrlID(child) != s->id)
            return TRUE;
        s->found = child;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Step tapControl(int id)
{
    // The control is looked up when the step runs, as it may belong to a dialog that an earlier
    // step opens.
    return [id](HWND dialog) {
        // A dialog the one under test opened is on top and gets the tap when it has the control.
        HWND control = findControl(topWindow(), id);
        duve::testing::tap(control ? control : findControl(dialog, id));
    };
}

std::vector<Step> withOnScreenKeyboard(std::vector<Step> steps)
{
    // std::function has to be copyable and a unique_ptr is not, hence the shared holder around it.
    // If the dialog closes before the last step, the keyboard object goes away with the last copy
    // of the steps.
    auto held = std::make_shared<std::unique_ptr<FixedKeyboardType>>();
    steps.insert(steps.begin(), [held](HWND) { *held = std::make_unique<FixedKeyboardType>(kQwertyKeyboard); });
    steps.push_back([held](HWND) { held->reset(); });
    return steps;
}

HWND keyboardOnTop()
{
    HWND top = topWindow();
    return top && ::GetDlgItem(top, kKeyboardEntry) ? top : nullptr;
}

std::vector<Step> typeOnKeyboard(int editId, const std::string& keys, std::string* title)
{
    // The caption is read in a step of its own after the tap, when the keyboard has had the chance
    // to open. If it has not, `title` becomes empty.
    std::vector<Step> steps{tapControl(editId), [title](HWND) {
        if (!title)
            return;
        char16_t text[128] = {};
        if (HWND keyboard = keyboardOnTop())
            ::GetWindowTextW(keyboard, text, 128);
        *title = utf16ToUtf8(text);
    }};
    for (const char c : keys) {
        // "b a" taps 6075, 6105 and 6074. Characters other than 'a' to 'z', blank and newline have
        // no mapping here.
        const int key = c == '\n' ? kKeyboardEnter : c == ' ' ? kKeyboardSpace : kKeyboardFirstLetter + (c - 'a');
        steps.push_back([key](HWND) {
            if (HWND keyboard = keyboardOnTop())
                duve::testing::tap(::GetDlgItem(keyboard, key));
        });
    }
    steps.push_back([](HWND) {
        if (HWND keyboard = keyboardOnTop())
            duve::testing::tap(::GetDlgItem(keyboard, kKeyboardOk));
    });
    return withOnScreenKeyboard(std::move(steps));
}

std::vector<Step> typeOnKeypad(int editId, const std::string& keys)
{
    std::vector<Step> steps{tapControl(editId)};
    // One step per press, so each is handled before the next. For "-1.5" these are twelve
    // backspaces, then 6057, 6301, 6048, 6305 and Enter: seventeen presses.
    std::vector<int> presses(kClearingPresses, kKeypadBackspace);
    for (const char c : keys)
        presses.push_back(c == '.' ? kKeypadPoint : c == '-' ? kKeypadSign : kKeypadDigit0 + (c - '0'));
    presses.push_back(kKeypadEnter);
    for (const int key : presses) {
        steps.push_back([key](HWND) {
            HWND keypad = topWindow();
            // A press is skipped when the window on top has no entry control, so no key is tapped
            // in some other dialog.
            if (keypad && ::GetDlgItem(keypad, kKeypadEntry))
                duve::testing::tap(::GetDlgItem(keypad, key));
        });
    }
    return withOnScreenKeyboard(std::move(steps));
}

// Looks among the direct children only, unlike findControl, and returns at most 255 characters.
std::string controlText(HWND dialog, int id)
{
    char16_t text[256] = {};
    ::GetWindowTextW(::GetDlgItem(dialog, id), text, 256);
    return utf16ToUtf8(text);
}

} // namespace dialogs_test
