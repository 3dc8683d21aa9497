/*
 * Drives Duve with taps, keys and waits, chosen from a seed or given as a list, and watches after
 * them for crashes, hangs, sanitizer reports and processes left behind. explore() and replay()
 * start Duve and pass each action to perform(), which carries it out and calls check(). A Finding
 * ends the run; an empty result means nothing was found. m_duve is empty while no Duve runs:
 * whenEnded() clears it after an orderly end, and the loops start a new one before the next
 * action. m_done holds the actions of the run, and m_closing tells whenEnded() whether the shell
 * asked for the end.
 */
#include "app/Duve/explorer/Explorer.h"

#include "app/Duve/explorer/ActionPicker.h"
#include "app/Duve/explorer/ProcessorWaits.h"
#include "platform/testing/ThreadStack.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What a window may take to answer before it counts as hung, of the time the machine gives it.
constexpr auto kAnswerLimit = 10s;
// A window still answers within this time on a loaded machine, or counts as hung all the same.
constexpr auto kLoadedAnswerLimit = 90s;
// Duve's first screen, ready for a tap, may take this long on a loaded machine.
constexpr auto kStartLimit = 180s;
// Duve ends within this time of the shell's close or of its main window's going.
constexpr auto kEndLimit = 60s;
// A replayed action waits this long for its window to show.
constexpr auto kWindowLimit = 5s;

std::string lastLines(const std::vector<std::string>& lines, std::size_t count)
{
    std::string text;
    // With 25 lines and a count of 20 it starts at 5. The sizes are unsigned, so with fewer lines
    // than the count the subtraction would wrap round; the test avoids that.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += "    " + lines[i] + "\n";
    return text;
}

std::string described(const WindowFacts& window)
{
    return "\"" + ScreenWindows::text(window.text) + "\" (" + ScreenWindows::text(window.className) + ")";
}

std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

int along(LONG from, LONG to, double fraction, int screenSize)
{
    // Fractions outside 0 to 1 give points beyond the window: 1.3 between 200 and 300 is 330, and
    // -0.3 between 0 and 100 is -30, which the clamp moves to 0. The result is a point on the
    // screen in either case.
    const int point = static_cast<int>(from + fraction * (to - from));
    return std::clamp(point, 0, screenSize - 1);
}

} // namespace

Explorer::Explorer(const duve::testing::XvfbDisplay& display, std::filesystem::path scratch, std::ostream& log)
    : m_display(display), m_scratch(std::move(scratch)), m_log(log)
{
}

Explorer::~Explorer() = default;

std::optional<Finding> Explorer::explore(std::uint64_t seed, std::chrono::seconds budget)
{
    m_done.clear();
    m_log << "# seed " << seed << std::endl;
    if (auto finding = start())
        return finding;
    ActionPicker picker(seed);
    // The time runs from here, so the first start is not counted but later ones are. An action
    // begun in time is carried out and checked to its end, and the run can last that much longer.
    const auto end = std::chrono::steady_clock::now() + budget;
    while (std::chrono::steady_clock::now() < end) {
        if (!m_duve) {
            if (auto finding = start())
                return finding;
        }
        // The snapshot is taken anew for each choice. If it shows no windows, the picker has
        // nothing to aim a gesture at and waits or types instead.
        if (auto finding = perform(picker.next(look())))
            return finding;
    }
    return finish();
}

std::optional<Finding> Explorer::replay(const std::vector<ExplorerAction>& actions)
{
    m_done.clear();
    if (auto finding = start())
        return finding;
    for (const auto& action : actions) {
        if (!m_duve) {
            if (auto finding = start())
                return finding;
        }
        if (auto finding = perform(action))
            return finding;
    }
    // A Close at the end has already gone through finish() inside perform(), so there is nothing
    // left to close.
    if (!actions.empty() && actions.back().kind == ExplorerAction::Kind::Close)
        return std::nullopt;
    return finish();
}

std::optional<Finding> Explorer::start()
{
    m_duve = std::make_unique<DuveUnderShell>(m_scratch);
    const std::string why = m_duve->waitUntilReady();
    // Reports come before the reason: when a sanitizer stopped Duve as it started, its report says
    // more than "Duve ended while it started".
    if (const std::string reports = m_duve->takeSanitizerReports(); !reports.empty())
        return failed("sanitizer report", reports);
    if (!why.empty())
        return failed("did not start", why);
    // Ready for a user once Start takes a tap.
    const auto giveUp = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < giveUp) {
        const ScreenWindows screen = look();
        for (const WindowFacts* button : screen.sideBarButtons()) {
            // The button must also take input: it can be on the screen before it is enabled.
            if (button->id == LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kStart && screen.takesInput(*button))
                return std::nullopt;
        }
        // While Start is not ready, Duve is still watched. A complete snapshot needs just the test
        // for messages; without one, check() does the waiting and also notices an end.
        if (auto finding = screen.answered() ? answersMessages(screen) : check())
            return finding;
        std::this_thread::sleep_for(200ms);
    }
    return failed("did not start", "Start took no tap within 3 minutes of the instrument's initialisation");
}

ScreenWindows Explorer::look() const
{
    // Without a running Duve the result is a snapshot with no process behind it, so callers need
    // not test for that first.
    const int process = m_duve ? m_duve->process() : 0;
    return process ? ScreenWindows::ofProcess(process, {0, 0, m_display.width(), m_display.height()}) : ScreenWindows();
}

void Explorer::print(const ScreenWindows& screen)
{
    for (const WindowFacts* topLevel : screen.shownTopLevels()) {
        for (const WindowFacts* window : screen.shownTree(*topLevel)) {
            const WindowName name = screen.nameOf(*window);
            const RECT& r = window->screenRect;
            m_log << "#   " << (window == topLevel ? "" : "  ") << name.className << " " << name.id << " " << name.rank
                  << " \"" << oneLine(ScreenWindows::text(window->text)) << "\" " << r.left << "," << r.top << " "
                  << r.right - r.left << "x" << r.bottom - r.top << (screen.takesInput(*window) ? "" : " disabled")
                  << (window->modal ? " modal" : "") << (window == topLevel ? " " + name.topClass : "") << "\n";
        }
    }
}

std::optional<Finding> Explorer::perform(const ExplorerAction& action)
{
    using Kind = ExplorerAction::Kind;
    if (m_showWindows)
        print(look());
    // Recorded and flushed to the log before it is carried out, so that an action that brings Duve
    // down is still the last one there.
    m_done.push_back(action);
    m_log << ToText(action) << std::endl;
    switch (action.kind) {
    case Kind::Wait:
        return waitChecking(std::chrono::milliseconds(action.milliseconds));
    case Kind::Close:
        return finish();
    // Keys and text name no window: they go to the display, and the focus at that moment decides
    // who gets them.
    case Kind::Key:
        m_display.key(action.text);
        return check();
    case Kind::Type:
        m_display.type(action.text);
        return check();
    default:
        break;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kWindowLimit;
    // Looks at least once, then again about every 200 ms until the time is up. The waits go
    // through waitChecking(), so a crash or hang meanwhile is found and not taken for a window
    // that does not show.
    while (true) {
        const ScreenWindows screen = look();
        if (const WindowFacts* window = screen.named(action.window)) {
            act(action, *window);
            return check();
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        if (auto finding = waitChecking(200ms))
            return finding;
        if (!m_duve)
            break;
    }
    // A window that never shows is no failure: a replay may run a little differently, and the
    // remaining actions are still tried. The action stays in m_done.
    m_log << "#   (not shown: left out)" << std::endl;
    return m_duve ? check() : std::nullopt;
}

bool Explorer::act(const ExplorerAction& action, const WindowFacts& window)
{
    using Kind = ExplorerAction::Kind;
    const RECT& r = window.screenRect;
    const int x = along(r.left, r.right, action.x, m_display.width());
    const int y = along(r.top, r.bottom, action.y, m_display.height());
    switch (action.kind) {
    case Kind::Tap:
        return m_display.tap(x, y);
    case Kind::SlowTap:
        return m_display.slowTap(x, y, action.milliseconds);
    case Kind::DoubleTap:
        return m_display.doubleTap(x, y);
    case Kind::Drag:
        return m_display.drag(x, y, along(r.left, r.right, action.toX, m_display.width()),
            along(r.top, r.bottom, action.toY, m_display.height()));
    case Kind::Wheel:
        return m_display.wheel(x, y, action.down);
    default:
        return false;
    }
}

std::optional<Finding> Explorer::waitChecking(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    // Sleeps in pieces of at most 500 ms with a check after each, so 1200 ms takes three pieces or
    // fewer, as the checks use up time too. It stops early when a check finds that Duve has ended.
    while (m_duve) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(left, 500ms));
        if (auto finding = check())
            return finding;
    }
    return std::nullopt;
}

std::optional<Finding> Explorer::check()
{
    if (!m_duve)
        return std::nullopt;
    // The shell's lines come first, because a Duve that has ended or is ending shows no windows
    // and would look hung.
    m_duve->readShell();
    if (m_duve->ended())
        return whenEnded();
    if (m_duve->departed())
        return whenDeparted();
    ScreenWindows screen = look();
    // The first snapshot usually decides. Otherwise new ones are taken until one is answered, and
    // that one replaces `screen` for the tests below; an end or departure breaks off the wait,
    // which is why both are tested again after it.
    const bool answered = screen.answered() || withinItsTime([&](std::chrono::milliseconds limit) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!m_duve->ended() && !m_duve->departed() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(200ms);
            m_duve->readShell();
            if (!m_duve->ended() && (screen = look()).answered())
                return true;
        }
        return false;
    });
    if (m_duve->ended())
        return whenEnded();
    if (m_duve->departed())
        return whenDeparted();
    if (!answered) {
        // The process has gone but the shell has not reported it yet; a later check reads that
        // line and judges the end.
        if (!m_duve->process())
            return std::nullopt;
        return hung("Duve does not tell other processes its windows");
    }
    if (auto finding = answersMessages(screen))
        return finding;
    return sideBarUnderQuestion(screen);
}

std::optional<Finding> Explorer::answersMessages(const ScreenWindows& screen)
{
    // The window that holds the side bar stands for Duve; before it exists, the first window of
    // the snapshot does. With no window at all there is nothing to ask.
    const auto buttons = screen.sideBarButtons();
    const WindowFacts* frame = !buttons.empty() ? screen.topLevelOf(*buttons.front()) : nullptr;
    if (!frame && !screen.all().empty())
        frame = &screen.all().front();
    if (!frame)
        return std::nullopt;
    const HWND window = frame->handle;
    // WM_NULL asks for nothing, but the call returns only when the window's thread handles
    // messages or the time is up. A result of 0 means it did not answer.
    if (withinItsTime([window](std::chrono::milliseconds limit) {
            DWORD_PTR result = 0;
            return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(limit.count()), &result) != 0;
        }))
        return std::nullopt;
    // Duve may have ended, begun to end or closed this window during the wait. These are ruled out
    // first, so that just a living window that stays silent counts as hung.
    m_duve->readShell();
    if (m_duve->ended())
        return whenEnded();
    if (m_duve->departed())
        return whenDeparted();
    if (!IsWindow(frame->handle))
        return std::nullopt;
    return hung("the window " + described(*frame) + " answered no message for 10 s");
}

// A window hangs when it does not answer within 10 s of the time the machine gave Duve and the X
// server: a stall of the sanitizer build on a loaded machine is waited out, up to a limit that
// still finds a hang there.
bool Explorer::withinItsTime(const std::function<bool(std::chrono::milliseconds limit)>& answers)
{
    // Time that Duve or the X server spent waiting for a processor is not held against them. The
    // function passed in can therefore run more than once and must be able to start over with a
    // new limit.
    return withinTheirTime({m_duve->process(), m_display.server()}, kAnswerLimit, kLoadedAnswerLimit, answers,
        [this](std::chrono::milliseconds limit, std::chrono::milliseconds owed) {
            m_log << "#   (no answer within " << limit.count() << " ms, " << owed.count()
                  << " ms of them waiting for a processor: waited for again)" << std::endl;
        });
}

std::optional<Finding> Explorer::sideBarUnderQuestion(const ScreenWindows& screen)
{
    const auto openButtons = [](const ScreenWindows& seen) {
        std::vector<const WindowFacts*> open;
        for (const WindowFacts* button : seen.sideBarButtons()) {
            if (seen.takesInput(*button))
                open.push_back(button);
        }
        return open;
    };
    const WindowFacts* question = screen.modalWindow();
    if (!question || openButtons(screen).empty())
        return std::nullopt;
    // A dialog gives its owner back just before it goes: only a state that lasts counts.
    std::this_thread::sleep_for(300ms);
    const ScreenWindows again = look();
    const WindowFacts* still = again.modalWindow();
    // The handle must be the same as before the pause. If another question has taken its place,
    // that one has not yet lasted and is left to the next check.
    if (!still || still->handle != question->handle)
        return std::nullopt;
    const auto open = openButtons(again);
    if (open.empty())
        return std::nullopt;
    std::string names;
    for (const WindowFacts* button : open)
        names += (names.empty() ? "" : ", ") + described(*button);
    return failed("modal question with the side bar enabled",
        "while " + described(*still) + " runs its modal loop the side bar's buttons take taps: " + names);
}

std::optional<Finding> Explorer::whenEnded()
{
    // The status must be there already: callers come here once ended() has a value.
    const int status = *m_duve->ended();
    // A sanitizer that stops Duve also leaves a status other than 0, so the reports are read
    // first; otherwise the same fault would be filed as a plain crash.
    if (const std::string reports = m_duve->takeSanitizerReports(); !reports.empty())
        return failed("sanitizer report", reports);
    if (status != 0)
        return failed("crash", "Duve ended with status " + std::to_string(status)
                + (m_closing ? " after the shell's close" : " while it was used"));
    // Duve itself ended in order, but what it started may take a little longer. After 30 s the
    // rest are killed and named in the finding.
    const auto left = m_duve->processesLeft(30s);
    if (!left.empty()) {
        std::string names;
        for (const auto& process : left)
            names += " " + process;
        return failed(m_closing ? "process left after the shell's close" : "process left after Duve's exit",
            "still running 30 s after Duve ended:" + names);
    }
    if (!m_closing)
        m_log << "#   (Duve ended by itself; it starts again)" << std::endl;
    // Cleared on the way without a finding; the returns above keep it, because failed() still
    // prints the shell's lines from it.
    m_duve.reset();
    return std::nullopt;
}

// Its main window gone, Duve is ending and answers nothing more (its sanitizers may still be
// writing what they found): it gets the time a close gives it to end.
std::optional<Finding> Explorer::whenDeparted()
{
    if (!m_duve->waitForEnd(kEndLimit))
        return notEnded("process left after Duve's exit", "its main window went");
    return whenEnded();
}

Finding Explorer::notEnded(std::string kind, const std::string& after)
{
    // What holds it, before its processes are ended: the windows it still shows and where its
    // main thread waits.
    m_log << "#   Duve's windows when the wait ended:\n";
    print(look());
    const std::string stack = m_duve->process() ? mainThreadStack(m_duve->process()) : std::string();
    std::string names;
    // This kills what it lists, so the windows and the stack had to be taken before it. Swapping
    // the steps would leave nothing to look at.
    for (const auto& process : m_duve->processesLeft(0s))
        names += " " + process;
    std::string detail = "Duve did not end within " + std::to_string(kEndLimit.count()) + " s after " + after + ":" + names;
    if (!stack.empty())
        detail += "; Duve's main thread:\n" + stack;
    return failed(std::move(kind), detail);
}

std::optional<Finding> Explorer::finish()
{
    if (!m_duve)
        return std::nullopt;
    // A Close that came through perform() is already recorded and logged. When the budget or the
    // list has run out it is added here, so that the record shows how the run ended.
    if (m_done.empty() || m_done.back().kind != ExplorerAction::Kind::Close) {
        ExplorerAction close;
        close.kind = ExplorerAction::Kind::Close;
        m_done.push_back(close);
        m_log << ToText(close) << std::endl;
    }
    // Set around the close so that whenEnded() words its findings as coming after it and does not
    // announce a restart. It must be back to false before the next run.
    m_closing = true;
    const bool ended = m_duve->close(kEndLimit);
    const std::optional<Finding> finding
        = ended ? whenEnded() : notEnded("process left after the shell's close", "the shell's close");
    m_closing = false;
    m_duve.reset();
    return finding;
}

Finding Explorer::hung(const std::string& detail)
{
    // Taken while the process still hangs; if no stack can be read, the detail goes out without
    // one.
    const std::string stack = mainThreadStack(m_duve->process());
    return failed("no answer for 10 s", stack.empty() ? detail : detail + "; Duve's main thread:\n" + stack);
}

Finding Explorer::failed(std::string kind, std::string detail)
{
    m_log << "FAILURE (" << kind << "): " << detail << "\n";
    // Some callers come here with no Duve left, for instance when it ended in order before Start
    // took a tap.
    if (m_duve)
        m_log << "  the shell's last lines:\n" << lastLines(m_duve->shellLines(), 20);
    m_log.flush();
    // Moved from here, after the log has used both texts.
    return {std::move(kind), std::move(detail)};
}
