// The QWERTY keyboard on the display, tapped from outside (xdotool on Xvfb, as the touch screen
// gives input): Shift, h and i, then OK, give the caller "Hi". Its keys are found by their captions.

#include "controls/ReraVirtualKeyboard/CReraKeyboard.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/controls/ControlTypes.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

namespace display = duve::testing::display;

std::u16string textOf(HWND window)
{
    char16_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

// The key of that caption in either case (window names compare as on Windows).
HWND key(HWND keyboard, const char16_t* caption) { return ::FindWindowExW(keyboard, nullptr, u"BUTTON", caption); }

std::function<bool(HWND)> keyShows(const char16_t* caption, std::u16string shown)
{
    return [caption, shown](HWND keyboard) { return textOf(key(keyboard, caption)) == shown; };
}

// The entry field the layout shows (the keyboard holds a single-line and a multi-line one).
HWND shownField(HWND keyboard)
{
    for (HWND field = ::FindWindowExW(keyboard, nullptr, u"EDIT", nullptr); field;
         field = ::FindWindowExW(keyboard, field, u"EDIT", nullptr)) {
        if (::IsWindowVisible(field))
            return field;
    }
    return nullptr;
}

// A tap on the key of that caption, done once `after` holds.
display::DialogStep tapKey(const char16_t* caption, std::function<bool(HWND keyboard)> after, const char* awaited)
{
    return {awaited, [caption](HWND keyboard) { return key(keyboard, caption) && display::tap(key(keyboard, caption)); },
        std::move(after)};
}

std::function<bool(HWND)> fieldShows(std::u16string text)
{
    return [text](HWND keyboard) { return textOf(shownField(keyboard)) == text; };
}

TEST(KeyboardOnDisplay, TapsOnShiftHAndIThenOkEnterHi)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    auto keyboard = ComObject<CReraKeyboard>::make();
    keyboard->put_KbdLayout(eKBD_QWERTY);
    display::DialogSteps steps(WC_DIALOGW, u"Keyboard",
        {tapKey(u"Shift", keyShows(u"h", u"H"), "Shift showed the capitals"), tapKey(u"h", fieldShows(u"H"), "H typed"),
            {"Shift held for one key only", [](HWND) { return true; }, keyShows(u"i", u"i")},
            tapKey(u"i", fieldShows(u"Hi"), "i typed"),
            {"OK closed the keyboard", [](HWND box) { return display::tap(::GetDlgItem(box, IDOK)); },
                [](HWND box) { return !::IsWindowVisible(box); }}});
    ASSERT_EQ(keyboard->ShowKeyboard(), S_OK);
    EXPECT_EQ(steps.failure(), "");
    VARIANT_BOOL canceled = VARIANT_TRUE;
    keyboard->get_Canceled(&canceled);
    EXPECT_EQ(canceled, VARIANT_FALSE);
    Bstr entered;
    keyboard->get_EnteredText(entered.put());
    EXPECT_EQ(entered.view(), u"Hi");
}

} // namespace
