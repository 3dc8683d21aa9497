// The on-screen keyboard over the dialogs of the galleries and demonstration programs, each program
// on a display of the test's own, tapped from outside (xdotool, a down and an up with nothing
// between them): the keyboard of a field holds the window the field lies in. The windows are read
// through the window layer's description of another process's windows; each tap is followed by
// the program's idle report before they are looked at again.

#include "platform/controls/ControlConstants.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramOnDisplay.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowFrame.h"
#include "tools/tests/OtherWindows.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using duve::testing::ProgramOnDisplay;
using namespace other_windows;

constexpr LONG_PTR kSaveSetup = 1051;
constexpr LONG_PTR kNameField = 2485;
constexpr LONG_PTR kKeyboardEntry = 6013;
constexpr LONG_PTR kKeyboardOk = 6067;

// Window names compare as on Windows: the keyboard's letter keys show capitals while Shift holds.
bool sameName(std::u16string a, std::u16string b)
{
    const auto lower = [](std::u16string& text) {
        for (auto& c : text)
            c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    lower(a);
    lower(b);
    return a == b;
}

// A shown window of a top-level window's tree with that id, or that text.
const Facts* inTree(const std::vector<Facts>& windows, HWND topLevel, LONG_PTR id, const std::u16string& text = {})
{
    bool inside = false;
    for (const auto& window : windows) {
        if (!window.parent)
            inside = window.handle == topLevel;
        else if (inside && window.visible && (text.empty() ? window.id == id : sameName(window.text, text)))
            return &window;
    }
    return nullptr;
}

const Facts* find(const std::vector<Facts>& windows, HWND handle)
{
    for (const auto& window : windows) {
        if (window.handle == handle)
            return &window;
    }
    return nullptr;
}

// The middle of a top-level window's close box, on the screen.
POINT closeBoxOf(const Facts& window)
{
    const RECT frame = win::frameInsets(window.style, window.exStyle);
    const RECT box = win::closeBoxRect(frame, window.style, window.screenRect.right - window.screenRect.left);
    return {window.screenRect.left + (box.left + box.right) / 2, window.screenRect.top + (box.top + box.bottom) / 2};
}

std::vector<fs::path> setupsUnder(const fs::path& folder)
{
    std::vector<fs::path> setups;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".stp")
            setups.push_back(entry.path());
    }
    return setups;
}

class HostOnDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        m_scratch = duve::testing::makeScratchFolder("keyboard-hosts");
    }
    // The program started with its window shown; the galleries write what their OK and Save...
    // write in a folder of the temporary folder.
    void start(const std::string& program, const std::vector<std::string>& arguments, const std::string& title)
    {
        m_gallery = std::make_unique<ProgramOnDisplay>(std::getenv("DISPLAY"), program, arguments,
            std::vector<std::string>{"TMPDIR=" + m_scratch.string()}, m_scratch / (program + ".log"));
        ASSERT_EQ(m_gallery->waitForWindow(title), "");
        ASSERT_EQ(m_gallery->waitUntilIdle(), "");
        m_windows = windowsOf(pid());
        const auto titled = std::find_if(m_windows.begin(), m_windows.end(),
            [&](const Facts& window) { return !window.parent && window.visible && window.text == toUtf16(title); });
        ASSERT_TRUE(titled != m_windows.end()) << "the program's window is not known:\n"
                                               << described(m_windows);
        m_window = titled->screenRect;
    }
    void TearDown() override
    {
        m_gallery.reset();
        if (!HasFailure() && !m_scratch.empty())
            fs::remove_all(m_scratch);
    }

    int pid() const { return static_cast<int>(m_gallery->pid()); }

    // A tap at a screen point, then the windows once the gallery has taken it in.
    std::string tap(POINT at)
    {
        std::string failure = m_gallery->tap(at.x - m_window.left, at.y - m_window.top);
        if (failure.empty())
            failure = m_gallery->waitUntilIdle();
        m_windows = windowsOf(pid());
        return failure;
    }
    std::string tap(const Facts* control)
    {
        return control ? tap(middleOf(control->screenRect)) : "no such control shows";
    }
    bool shown(HWND window) const
    {
        const Facts* facts = find(m_windows, window);
        return facts && facts->visible;
    }

    fs::path m_scratch;
    std::unique_ptr<ProgramOnDisplay> m_gallery;
    std::vector<Facts> m_windows;
    RECT m_window{};
};

// The keyboard of the name box's field holds the box: its close box and OK, tapped under the
// keyboard, do nothing, the keyboard's OK hands the name to the box, which is still up, and the
// box's Cancel then leaves no setup written: "zz" typed on the keyboard never becomes zz.stp.
TEST_F(HostOnDisplay, TheSetupNamesKeyboardHoldsItsBox)
{
    ASSERT_NO_FATAL_FAILURE(start("setup-gallery", {"General"}, "Setup"));
    ASSERT_EQ(tap(shownWithId(m_windows, kSaveSetup)), "");
    const Facts* box = topLevelWith(m_windows, kNameField);
    ASSERT_TRUE(box) << "no name box:\n"
                     << described(m_windows);
    const HWND boxWindow = box->handle;
    const POINT boxClose = closeBoxOf(*box);
    const Facts* ok = inTree(m_windows, boxWindow, IDOK);
    ASSERT_TRUE(ok);
    const POINT boxOk = middleOf(ok->screenRect);

    ASSERT_EQ(tap(shownWithId(m_windows, kNameField)), "");
    const Facts* keyboard = topLevelWith(m_windows, kKeyboardEntry);
    ASSERT_TRUE(keyboard && keyboard->handle != boxWindow) << "no keyboard over the name box";
    const HWND keyboardWindow = keyboard->handle;

    ASSERT_EQ(tap(boxClose), "");
    EXPECT_TRUE(shown(boxWindow)) << "the box's close box acted under its keyboard";
    ASSERT_EQ(tap(boxOk), "");
    EXPECT_TRUE(shown(boxWindow)) << "the box's OK acted under its keyboard";
    ASSERT_TRUE(shown(keyboardWindow)) << "the keyboard went";

    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(tap(inTree(m_windows, keyboardWindow, 0, u"z")), "");
    ASSERT_EQ(tap(inTree(m_windows, keyboardWindow, kKeyboardOk)), "");
    EXPECT_FALSE(shown(keyboardWindow)) << "the keyboard stays";
    EXPECT_TRUE(setupsUnder(m_scratch).empty()) << "a setup saved without the box's OK";
    ASSERT_TRUE(shown(boxWindow)) << "the box went with the keyboard's OK";
    ASSERT_EQ(tap(inTree(m_windows, boxWindow, IDCANCEL)), "");
    EXPECT_FALSE(shown(boxWindow)) << "the box's Cancel left it up";
    EXPECT_TRUE(setupsUnder(m_scratch).empty()) << "a setup saved though the box was cancelled";
    EXPECT_TRUE(m_gallery->running());
}

// A host, the field or button there that opens the keyboard, and what lies beside the keyboard
// that a tap would act on: a control tapped at a point of its own (its middle when none), whose
// pixels outside the keyboard stay as they are, and the host window's close box.
struct Behind {
    LONG_PTR id;
    POINT at;
};

struct HostCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    const char* title;
    LONG_PTR opener;
    std::vector<Behind> behind;
    bool closeBox;
};

const HostCase kHosts[] = {
    // The IOR field's keypad; the dialog's Default.
    {"DisplayDialogsGallery", "display-dialogs-gallery", {"Settings"}, "Current Trace Settings", 2588,
        {{2660, {-1, -1}}}, true},
    // The comment field; a row of the result list.
    {"ResultPagesDemo", "result-pages-demo", {}, "DUVE result pages demo", 2825, {{2859, {100, 40}}}, false},
    // Keyboard...; Keypad... and the text field.
    {"RuroGallery", "ruro-gallery", {}, "Ruro gallery", 400, {{401, {-1, -1}}, {100, {-1, -1}}}, false},
};

class KeyboardInHost : public HostOnDisplay, public testing::WithParamInterface<HostCase> { };

// Which windows show, each by its handle.
std::vector<std::pair<HWND, bool>> shownness(const std::vector<Facts>& windows)
{
    std::vector<std::pair<HWND, bool>> state;
    for (const auto& window : windows)
        state.emplace_back(window.handle, window.visible);
    return state;
}

// The part of an area above the keyboard when it reaches under it.
RECT besideKeyboard(RECT area, const RECT& keyboard)
{
    if (area.top < keyboard.top && area.bottom > keyboard.top && area.left < keyboard.right && area.right > keyboard.left)
        area.bottom = keyboard.top;
    return area;
}

// With the keyboard up, taps beside it on the host change nothing: no window shows or goes, the
// tapped control draws as before, the keyboard stays.
TEST_P(KeyboardInHost, TapsBesideTheKeyboardDoNothing)
{
    const HostCase& host = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(host.program, host.arguments, host.title));
    const auto hostWindow = std::find_if(m_windows.begin(), m_windows.end(),
        [&](const Facts& window) { return !window.parent && window.visible && window.text == toUtf16(host.title); });
    ASSERT_TRUE(hostWindow != m_windows.end());
    const HWND hostHandle = hostWindow->handle;
    const POINT hostClose = closeBoxOf(*hostWindow);
    ASSERT_EQ(tap(shownWithId(m_windows, host.opener)), "");
    const Facts* keyboard = topLevelWith(m_windows, kKeyboardEntry);
    ASSERT_TRUE(keyboard && keyboard->handle != hostHandle) << "no keyboard:\n"
                                                            << described(m_windows);
    const HWND keyboardWindow = keyboard->handle;
    const RECT keyboardArea = keyboard->screenRect;

    std::vector<POINT> taps;
    std::vector<RECT> drawn;
    for (const Behind& behind : host.behind) {
        const Facts* control = inTree(m_windows, hostHandle, behind.id);
        ASSERT_TRUE(control) << "no control " << behind.id << ":\n"
                             << described(m_windows);
        const RECT& area = control->screenRect;
        const POINT at = behind.at.x < 0 ? middleOf(area) : POINT{area.left + behind.at.x, area.top + behind.at.y};
        ASSERT_FALSE(PtInRect(&keyboardArea, at)) << "the control " << behind.id << " lies under the keyboard";
        taps.push_back(at);
        drawn.push_back(besideKeyboard(area, keyboardArea));
    }
    if (host.closeBox) {
        ASSERT_FALSE(PtInRect(&keyboardArea, hostClose)) << "the close box lies under the keyboard";
        taps.push_back(hostClose);
    }
    const auto windowsBefore = shownness(m_windows);
    const QImage before = m_gallery->picture();
    for (const POINT at : taps) {
        SCOPED_TRACE(testing::Message() << "a tap at " << at.x << "," << at.y);
        ASSERT_EQ(tap(at), "");
        EXPECT_TRUE(shownness(m_windows) == windowsBefore) << "the windows changed:\n"
                                                           << described(m_windows);
        ASSERT_TRUE(shown(keyboardWindow) && shown(hostHandle));
    }
    const QImage after = m_gallery->picture();
    ASSERT_FALSE(before.isNull() || after.isNull());
    for (const RECT& area : drawn) {
        const QRect inWindow(area.left - m_window.left, area.top - m_window.top, area.right - area.left,
            area.bottom - area.top);
        EXPECT_TRUE(before.copy(inWindow) == after.copy(inWindow))
            << "the control at " << area.left << "," << area.top << " drew otherwise";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, KeyboardInHost, testing::ValuesIn(kHosts),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

} // namespace
