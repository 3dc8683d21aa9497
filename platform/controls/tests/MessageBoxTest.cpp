// Message boxes: buttons by type, the default button, Escape, the test hook, the owner's state.

#include "NotificationLog.h"

#include "platform/win/Capture.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include <ostream>

#include <gtest/gtest.h>

namespace {

// The strings are copies, so they can be compared after the box has closed. The owner is filled in
// by the fixture beforehand; the other members are written by the hook.
struct Seen {
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
    std::vector<std::u16string> buttons;
    bool ownerEnabled = true;
    HWND owner = nullptr;
};
// The hook is a plain function without a context argument, so it trades data with the tests
// through these globals. A g_answer of 0 names no button and leaves the box open for the keys that
// g_key asks for.
Seen g_seen;
int g_answer = 0;
int g_key = 0;

std::vector<std::u16string> buttonTexts(HWND box)
{
    std::vector<std::u16string> texts;
    for (auto child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The dialog code tells push buttons from the other children, such as the static controls
        // for icon and text. Either flag counts, as one button is the default and the rest are
        // not.
        if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            texts.push_back(windowText(child));
    }
    return texts;
}

// Called by MessageBoxW while the box is up. It records what the box shows and returns the button
// id to answer with, so no test waits for a user.
int answer(HWND box, std::u16string_view text, std::u16string_view caption, UINT type)
{
    g_seen.text = text;
    g_seen.caption = caption;
    g_seen.type = type;
    g_seen.buttons = buttonTexts(box);
    // Reads the owner's state now, because it is enabled again once MessageBoxW returns. Without
    // an owner the result is false.
    g_seen.ownerEnabled = g_seen.owner && IsWindowEnabled(g_seen.owner);
    if (g_key) {
        auto focus = GetFocus();
        // The keys are posted and not sent: they wait in the queue until the hook has returned and
        // the box's own message loop fetches them, the way real key presses arrive.
        PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(g_key), 1);
        PostMessageW(focus, WM_KEYUP, static_cast<WPARAM>(g_key), static_cast<LPARAM>(0xC0000001));
    }
    return g_answer;
}

// Installs the recording hook for one test and puts back the one before it. The hook outlives a
// test, so without the restore a later box would still be answered from here.
class MessageBoxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = SetMessageBoxHook(&answer);
        // The globals keep their values between tests, so all are reset. The owner is stored after
        // the reset, which would otherwise wipe it.
        g_seen = {};
        g_seen.owner = m_owner.parent();
        g_answer = 0;
        g_key = 0;
    }
    void TearDown() override { SetMessageBoxHook(m_old); }

    NotificationLog m_owner;
    MessageBoxHook m_old = nullptr;
};

struct ButtonsCase {
    UINT type;
    std::vector<std::u16string> buttons;
    int pressed;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const ButtonsCase& c, std::ostream* out)
{
    *out << "type " << c.type;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class MessageBoxButtons : public MessageBoxFixture, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MessageBoxButtons, EachTypeHasItsButtonsAndAnswersWithThePressedOne)
{
    const auto& c = GetParam();
    g_answer = c.pressed;
    EXPECT_EQ(MessageBoxW(m_owner.parent(), u"Save the trace?", u"DUVE", c.type), c.pressed);
    EXPECT_EQ(g_seen.buttons, c.buttons);
    EXPECT_EQ(g_seen.text, u"Save the trace?");
    EXPECT_EQ(g_seen.caption, u"DUVE");
    // This value was taken inside the hook, the next check runs after the return: together they
    // show that the owner is disabled for the box's lifetime only.
    EXPECT_FALSE(g_seen.ownerEnabled) << "the owner waits while the box is up";
    EXPECT_TRUE(IsWindowEnabled(m_owner.parent()));
}

// Each case answers with a button from its own list, and the expected texts follow the order of
// the child windows. Icon flags are mixed in to show that they leave the buttons alone.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxButtons,
    ::testing::Values(ButtonsCase{MB_OK | MB_ICONASTERISK, {u"OK"}, IDOK},
                      ButtonsCase{MB_OKCANCEL | MB_ICONQUESTION, {u"OK", u"Cancel"}, IDCANCEL},
                      ButtonsCase{MB_YESNO | MB_ICONEXCLAMATION, {u"&Yes", u"&No"}, IDNO},
                      ButtonsCase{MB_YESNOCANCEL, {u"&Yes", u"&No", u"Cancel"}, IDYES},
                      ButtonsCase{MB_RETRYCANCEL | MB_ICONHAND, {u"&Retry", u"Cancel"}, IDRETRY},
                      ButtonsCase{MB_ABORTRETRYIGNORE, {u"&Abort", u"&Retry", u"&Ignore"}, IDIGNORE}));

struct BoxKeyCase {
    const char* reason;
    UINT type;
    int key;
    int expected;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const BoxKeyCase& c, std::ostream* out)
{
    *out << c.reason;
}

class MessageBoxKeys : public MessageBoxFixture, public ::testing::WithParamInterface<BoxKeyCase> {};

TEST_P(MessageBoxKeys, ReturnPressesTheDefaultButtonAndEscapeCancels)
{
    const auto& c = GetParam();
    // SetUp left g_answer at 0, so only the posted key can close the box.
    g_key = c.key;
    EXPECT_EQ(MessageBoxW(m_owner.parent(), u"Text", u"Caption", c.type), c.expected) << c.reason;
}

// Return shows which button has the default: MB_DEFBUTTON2 on Yes, No, Cancel gives No.
// MB_DEFBUTTON4 asks for a fourth button where only two exist, so the last one, Cancel, takes it.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxKeys,
    ::testing::Values(BoxKeyCase{"Return on the first button", MB_YESNO, VK_RETURN, IDYES},
                      BoxKeyCase{"MB_DEFBUTTON2 starts on the second", MB_YESNOCANCEL | MB_DEFBUTTON2, VK_RETURN, IDNO},
                      BoxKeyCase{"MB_DEFBUTTON3", MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
                      BoxKeyCase{"a default past the last button is the last", MB_OKCANCEL | MB_DEFBUTTON4, VK_RETURN,
                              IDCANCEL},
                      BoxKeyCase{"Escape is Cancel", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                      BoxKeyCase{"Escape on a lone OK is OK", MB_OK, VK_ESCAPE, IDOK}));

TEST_F(MessageBoxFixture, AnAnswerTheBoxDoesNotHaveIsGivenByTheButtonMeaningIt)
{
    // The case of OK on Yes, No has its default on the second button and still expects Yes, so the
    // answer is matched by meaning and not by falling back to the default button.
    const struct {
        const char* reason;
        UINT type;
        int answer;
        int pressed;
    } cases[] = {
        {"Yes on a lone OK", MB_OK, IDYES, IDOK},
        {"Cancel on a lone OK", MB_OK, IDCANCEL, IDOK},
        {"OK on Yes, No, Cancel is Yes", MB_YESNOCANCEL, IDOK, IDYES},
        {"OK on Yes, No is Yes", MB_YESNO | MB_DEFBUTTON2, IDOK, IDYES},
        {"Cancel on Yes, No is No", MB_YESNO, IDCANCEL, IDNO},
        {"Yes on OK, Cancel is OK", MB_OKCANCEL, IDYES, IDOK},
        {"No on OK, Cancel is Cancel", MB_OKCANCEL, IDNO, IDCANCEL},
        {"No on Retry, Cancel is Cancel", MB_RETRYCANCEL, IDNO, IDCANCEL},
    };
    for (const auto& c : cases) {
        g_answer = c.answer;
        // The null caption is passed on purpose, for the check of the substitute title below.
        EXPECT_EQ(MessageBoxW(m_owner.parent(), u"Text", nullptr, c.type), c.pressed) << c.reason;
        EXPECT_EQ(g_seen.caption, u"Error") << "the caption Windows gives when there is none";
    }
}

// Left open, a box nobody answers would hold the test until its time runs out.
TEST_F(MessageBoxFixture, AnAnswerNoButtonGivesEndsTheProgramSayingSo)
{
    // This style runs the test program anew for the death test instead of only forking, which
    // suits a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_answer = IDOK;
    // The pattern is a regular expression, hence the escaped question mark. The 1 at its end is
    // IDOK, which an Abort, Retry, Ignore box has no button for.
    EXPECT_DEATH(MessageBoxW(m_owner.parent(), u"Abort the copy?", u"DUVE", MB_ABORTRETRYIGNORE),
        "message box \"Abort the copy\\?\": no button answers 1");
}

int g_shots = 0;
std::string g_shotPath;

// Takes the picture while the box is still open, counts it only if it was written, and then
// answers OK so that the box closes.
int screenshot(HWND box, std::u16string_view, std::u16string_view, UINT)
{
    if (captureWindowToPng(box, g_shotPath))
        ++g_shots;
    return IDOK;
}

TEST(MessageBoxPicture, TheBoxShowsItsIconTextAndButtons)
{
    const char* bin = std::getenv("DUVE_BIN_DIR");
    // The picture goes beside the folder named by DUVE_BIN_DIR, or into the temporary folder if
    // that variable is not set.
    auto folder = bin ? std::filesystem::path(bin).parent_path() : std::filesystem::temp_directory_path();
    g_shotPath = (folder / "controls-message-box.png").string();
    g_shots = 0;
    auto old = SetMessageBoxHook(&screenshot);
    EXPECT_EQ(MessageBoxW(nullptr, u"The trace has not been saved.\nSave it now?", u"DUVE",
                          MB_OKCANCEL | MB_ICONEXCLAMATION),
              IDOK);
    // There is no fixture here to restore the hook. It must happen before the first ASSERT, which
    // leaves the test at once when it fails.
    SetMessageBoxHook(old);
    ASSERT_EQ(g_shots, 1);
    QImage image(QString::fromStdString(g_shotPath));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 150);
    auto yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Only the left third is searched, where the icon stands. Each matching pixel adds 1, as
        // the comparison turns into 0 or 1.
        for (int x = 0; x < image.width() / 3; ++x)
            yellow += image.pixel(x, y) == qRgb(255, 255, 0);
    }
    EXPECT_GT(yellow, 50) << "the warning triangle on the left";
}

} // namespace
