// The on-screen keyboard and keypad of a field in a small window shown on its own, as a gallery
// shows a dialog, tapped on the display: the keyboard over the lower two thirds of the screen at
// its full width, the keypad at its template's size beside its field, both inside the screen, and
// each key typing the signs its face shows.

#include "ruro/Ruro/CAlphaNumEdit.h"
#include "ruro/Ruro/CButtonGraph.h"
#include "ruro/Ruro/CKeyBoard.h"
#include "ruro/Ruro/CKeyPad.h"
#include "ruro/Ruro/CNumericEdit.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace display = duve::testing::display;

constexpr int kEntry = 6013;
constexpr int kShift = 6019;
constexpr int kOk = 6067;

RECT rectOf(HWND window)
{
    RECT rect {};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT desktop()
{
    return rectOf(::GetDesktopWindow());
}

bool liesInside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

bool overlaps(const RECT& a, const RECT& b)
{
    RECT common {};
    return ::IntersectRect(&common, &a, &b) != FALSE;
}

std::string textOf(HWND window)
{
    return CWnd::FromHandle(window)->GetWindowText().str();
}

// A dialog shown on its own with no controls of its template: the field's host.
struct alignas(4) PopupDialogTemplate {
    DLGTEMPLATE dialog{};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;

    PopupDialogTemplate() { dialog.style = WS_POPUP | WS_CAPTION; }
};

// A window holding one field, shown on its own at a place of the screen as a gallery shows it:
// a plain window, or a dialog.
template <class Field>
class FieldWindow {
public:
    explicit FieldWindow(POINT at, SIZE size = {330, 120}, bool dialog = false)
    {
        if (dialog) {
            m_dialog.CreateIndirect(&m_template.dialog, nullptr);
            m_dialog.SetWindowText("Save Setup");
            m_dialog.MoveWindow(at.x, at.y, size.cx, size.cy);
            m_dialog.ShowWindow(SW_SHOW);
        } else {
            m_plain.CreateEx(0, nullptr, "Comment", WS_POPUP | WS_CAPTION | WS_VISIBLE, at.x, at.y, size.cx, size.cy,
                nullptr, nullptr);
        }
        m_field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(12, 30, 318, 54), &window(), 1986);
        m_field.SetTitle("Comment");
    }
    ~FieldWindow() { window().DestroyWindow(); }
    Field& field() { return m_field; }
    bool shown() { return display::shown(window().GetSafeHwnd()); }

private:
    CWnd& window() { return m_dialog.GetSafeHwnd() ? static_cast<CWnd&>(m_dialog) : m_plain; }

    PopupDialogTemplate m_template;
    CDialog m_dialog;
    CWnd m_plain;
    Field m_field;
};

// The key's two signs as its face shows them: above its middle and below it.
std::pair<std::string, std::string> faceOf(HWND key)
{
    std::pair<std::string, std::string> face;
    auto* shown = dynamic_cast<CButtonGraph*>(CWnd::FromHandlePermanent(key));
    if (!shown)
        return face;
    for (const auto& text : shown->shownItems().strings)
        (text->m_y == 0 ? face.first : face.second) = CButtonGraph::WithoutMnemonics(text->m_text).str();
    return face;
}

// A tap on a key, done once the entry field holds `length` characters.
display::DialogStep tapped(int id, std::size_t length)
{
    return {"a key typed", [id](HWND keyboard) { return display::tap(::GetDlgItem(keyboard, id)); },
        [length](HWND keyboard) { return textOf(::GetDlgItem(keyboard, kEntry)).size() == length; }};
}

display::DialogStep shiftLatched()
{
    return {"Shift latched", [](HWND keyboard) { return display::tap(::GetDlgItem(keyboard, kShift)); },
        [](HWND keyboard) {
            auto* shift = dynamic_cast<CBasicButton*>(CWnd::FromHandlePermanent(::GetDlgItem(keyboard, kShift)));
            return shift && (shift->GetState() & CBasicButton::kDown);
        }};
}

display::DialogStep closedBy(int id)
{
    return {"the window closed", [id](HWND window) { return display::tap(::GetDlgItem(window, id)); },
        [](HWND window) { return !::IsWindowVisible(window); }};
}

// The digits and the punctuation keys, whose faces carry a shifted sign over the plain one.
constexpr int kTwoSignKeys[] = {6300, 6301, 6302, 6303, 6304, 6305, 6306, 6307, 6308, 6309, 6071, 6072, 6100, 6107,
    6101, 6102, 6103, 6104, 6106, 6058};

struct HostCase {
    const char* name;
    SIZE size;
    bool dialog;
};

void PrintTo(const HostCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyboardOnItsOwn : public testing::TestWithParam<HostCase> { };

// A window shown on its own, lower than the keys or, a dialog, taller: neither is the program's
// screen, which Duve's window alone fills.
TEST_P(KeyboardOnItsOwn, TakesTheLowerTwoThirdsOfTheDesktopAndTypesWhatItsFacesShow)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    FieldWindow<CAlphaNumEdit> window({40, 20}, GetParam().size, GetParam().dialog);
    ASSERT_TRUE(window.shown());
    RECT placed {};
    RECT field = rectOf(window.field().GetSafeHwnd());
    std::vector<std::pair<std::string, std::string>> faces;
    std::vector<display::DialogStep> steps {{"the keyboard read",
        [&](HWND keyboard) {
            placed = rectOf(keyboard);
            for (int id : kTwoSignKeys)
                faces.push_back(faceOf(::GetDlgItem(keyboard, id)));
            return true;
        },
        [](HWND) { return true; }}};
    // Each key tapped, then Shift and the key again: what it typed is read against its face after.
    std::size_t typed = 0;
    std::string shown;
    for (std::size_t i = 0; i < std::size(kTwoSignKeys); ++i, typed += 2) {
        steps.push_back(tapped(kTwoSignKeys[i], typed + 1));
        steps.push_back(shiftLatched());
        steps.push_back(tapped(kTwoSignKeys[i], typed + 2));
    }
    steps.push_back({"the entry read",
        [&shown](HWND keyboard) {
            shown = textOf(::GetDlgItem(keyboard, kEntry));
            return true;
        },
        [](HWND) { return true; }});
    steps.push_back(closedBy(kOk));
    display::DialogSteps user(WC_DIALOGW, u"Comment", std::move(steps));
    CKeyBoard keyboard(&window.field());
    EXPECT_EQ(keyboard.DoModal(), IDOK);
    ASSERT_EQ(user.failure(), "");

    const RECT screen = desktop();
    const LONG height = screen.bottom - screen.top;
    EXPECT_EQ(placed.left, screen.left);
    EXPECT_EQ(placed.right, screen.right) << "the screen's full width";
    EXPECT_EQ(placed.top, screen.bottom - (height - height / 3)) << "the lower two thirds";
    EXPECT_EQ(placed.bottom, screen.bottom);
    EXPECT_FALSE(overlaps(placed, field)) << "the field stays in view";
    std::string expected;
    for (const auto& [shifted, plain] : faces)
        expected += plain + shifted;
    EXPECT_EQ(shown, expected) << "each key types the lower sign of its face, and with Shift the upper one";
    EXPECT_EQ(textOf(window.field().GetSafeHwnd()), expected);
    EXPECT_EQ(faces[7], (std::pair<std::string, std::string> {"&", "7"}));
}

INSTANTIATE_TEST_SUITE_P(Hosts, KeyboardOnItsOwn,
    testing::Values(HostCase{"SmallWindow", {330, 120}, false}, HostCase{"MidSizedDialog", {715, 420}, true}),
    [](const testing::TestParamInfo<HostCase>& info) { return std::string(info.param.name); });

struct KeypadCase {
    const char* name;
    // Where the field's window goes, as a fraction of the screen.
    double x;
    double y;
};

void PrintTo(const KeypadCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeypadBesideItsField : public testing::TestWithParam<KeypadCase> { };

TEST_P(KeypadBesideItsField, KeepsItsSizeInsideTheScreenAndTypesIntoTheField)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    const RECT screen = desktop();
    const LONG left = static_cast<LONG>((screen.right - 330) * GetParam().x);
    const LONG top = static_cast<LONG>((screen.bottom - 120) * GetParam().y);
    FieldWindow<CNumericEdit> window({left, top});
    window.field().SetFormat(CNumericEdit::Integer);
    ASSERT_TRUE(window.shown());
    const RECT field = rectOf(window.field().GetSafeHwnd());
    RECT placed {};
    RECT client {};
    RECT designed {0, 0, 159, 193};
    display::DialogSteps user(WC_DIALOGW, u"Comment",
        {{"the keypad read",
             [&](HWND pad) {
                 placed = rectOf(pad);
                 ::GetClientRect(pad, &client);
                 ::MapDialogRect(pad, &designed);
                 return true;
             },
             [](HWND) { return true; }},
            {"4 typed", [](HWND pad) { return display::tap(::GetDlgItem(pad, 6304)); },
                [](HWND pad) { return textOf(::GetDlgItem(pad, kEntry)) == "4"; }},
            {"2 typed", [](HWND pad) { return display::tap(::GetDlgItem(pad, 6302)); },
                [](HWND pad) { return textOf(::GetDlgItem(pad, kEntry)) == "42"; }},
            closedBy(6052)});
    CKeyPad pad(&window.field());
    EXPECT_EQ(pad.DoModal(), IDOK);
    ASSERT_EQ(user.failure(), "");
    EXPECT_TRUE(liesInside(placed, screen)) << "inside the screen";
    EXPECT_FALSE(overlaps(placed, field)) << "the field stays in view";
    EXPECT_EQ(client.right, designed.right) << "the template's width";
    EXPECT_EQ(client.bottom, designed.bottom) << "the template's height";
    EXPECT_EQ(textOf(window.field().GetSafeHwnd()), "42");
}

INSTANTIATE_TEST_SUITE_P(FieldsAroundTheScreen, KeypadBesideItsField,
    testing::Values(KeypadCase {"TopLeft", 0.0, 0.0}, KeypadCase {"RightEdge", 1.0, 0.3},
        KeypadCase {"BottomRightCorner", 1.0, 1.0}, KeypadCase {"Middle", 0.5, 0.5}),
    [](const testing::TestParamInfo<KeypadCase>& info) { return std::string(info.param.name); });

} // namespace
