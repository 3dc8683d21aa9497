// The explorer's actions as the lines it prints and replays: each kind written and read back the
// same, the window named with words that need quotes, and lines that are no action refused with
// the reason and the line's number.

#include "app/Duve/explorer/ExplorerAction.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// 0.25 and 0.75 are exact in binary and fit the three decimals of the printed form, so they
// survive being written and read.
ExplorerAction on(ExplorerAction::Kind kind, WindowName window)
{
    ExplorerAction action;
    action.kind = kind;
    action.window = std::move(window);
    action.x = 0.25;
    action.y = 0.75;
    return action;
}

// For the kinds that name no window; the window and the fractions keep their defaults.
ExplorerAction with(ExplorerAction::Kind kind, std::string text, int milliseconds = 0)
{
    ExplorerAction action;
    action.kind = kind;
    action.text = std::move(text);
    action.milliseconds = milliseconds;
    return action;
}

// The class starts with '#', which would begin a comment if left bare, and the title holds a
// space, so both need quotes.
const WindowName kYesButton{"#32770", "Unsaved data", "Button", 6, 0};
// "-" in place of a class means the top-level window itself. The title holds quotes and one
// backslash, so both escapes are exercised.
const WindowName kFrame{"AfxFrame", "DUVE - \"Fiber\\0001\"", "-", 0, 0};

// The expected strings are C++ literals, so the backslashes in them are doubled. A newline in
// typed text is written as a backslash and an n, which keeps each action on one line.
TEST(ExplorerActionText, IsWrittenAsTheExplorerPrintsIt)
{
    const struct {
        ExplorerAction action;
        const char* text;
    } cases[] = {
        {on(ExplorerAction::Kind::Tap, kYesButton), "tap \"#32770\" \"Unsaved data\" Button 6 0 0.250 0.750"},
        {on(ExplorerAction::Kind::Tap, kFrame), "tap AfxFrame \"DUVE - \\\"Fiber\\\\0001\\\"\" - 0 0 0.250 0.750"},
        {with(ExplorerAction::Kind::Wait, "", 1500), "wait 1500"},
        {with(ExplorerAction::Kind::Key, "shift+Tab"), "key shift+Tab"},
        {with(ExplorerAction::Kind::Type, "a b#c\n"), "type \"a b#c\\n\""},
        {with(ExplorerAction::Kind::Close, ""), "close"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToText(c.action), c.text);
}

TEST(ExplorerActionText, EveryKindReadsBackAsWritten)
{
    std::vector<ExplorerAction> actions{on(ExplorerAction::Kind::Tap, kYesButton), on(ExplorerAction::Kind::DoubleTap, kFrame),
        on(ExplorerAction::Kind::SlowTap, kYesButton), on(ExplorerAction::Kind::Drag, kFrame),
        on(ExplorerAction::Kind::Wheel, kYesButton), with(ExplorerAction::Kind::Key, "Return"),
        with(ExplorerAction::Kind::Type, "\"quoted\" and \\ back"), with(ExplorerAction::Kind::Type, ""),
        with(ExplorerAction::Kind::Wait, "", 0), with(ExplorerAction::Kind::Close, "")};
    // These indices follow the order of the list above: 2 is the slow tap, 3 the drag, 4 the
    // wheel. A kind inserted earlier would shift them.
    actions[2].milliseconds = 900;
    // A drag may end outside its window, so its end point has to read back even below 0 and above
    // 1.
    actions[3].toX = -0.3;
    actions[3].toY = 1.3;
    actions[4].down = false;
    actions[0].note = "Yes";
    for (const auto& action : actions) {
        const auto read = ParseAction(ToText(action));
        ASSERT_TRUE(read) << ToText(action);
        EXPECT_EQ(*read, action) << ToText(action);
    }
}

// A line without an action gives an empty optional, not an exception; ParseActions leaves such
// lines out, so the four lines here yield two actions.
TEST(ExplorerActionText, BlankAndCommentLinesAreNoActions)
{
    EXPECT_FALSE(ParseAction(""));
    EXPECT_FALSE(ParseAction("   "));
    EXPECT_FALSE(ParseAction("# seed 42"));
    const auto actions = ParseActions("# seed 1\nwait 10\n\nkey Escape  # closes the question\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].text, "Escape");
    EXPECT_EQ(actions[1].note, "closes the question");
}

// In the unquoted "tap #32770 Title" the '#' starts a comment, which leaves a tap with no words
// after it, hence the missing class.
TEST(ExplorerActionText, LinesThatAreNoActionAreRefusedWithTheReason)
{
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 3", "'jump' is no action"},
        {"tap \"#32770\" Title Button 6", "the rank is missing"},
        {"tap Dialog Title Button six 0 0.5 0.5", "the control id is not a whole number: six"},
        {"tap Dialog Title Button 6 0 0.5 half", "the y is not a fraction: half"},
        {"wait -5", "the time is not between 0 and 600000 ms"},
        {"wheel Dialog Title - 0 0 0.5 0.5 sideways", "the wheel turns up or down, not sideways"},
        {"tap #32770 Title", "the top-level window's class is missing"},
        {"type \"never closed", "a quoted word is not closed"},
        {"key Return Escape", "unexpected 'Escape'"},
    };
    for (const auto& c : cases) {
        try {
            ParseAction(c.line);
            // Reached only when ParseAction did not throw.
            ADD_FAILURE() << c.line << " was read";
        } catch (const std::invalid_argument& fault) {
            EXPECT_STREQ(fault.what(), c.reason) << c.line;
        }
    }
    // ParseActions puts the line number, counted from 1, before the reason that ParseAction gives.
    try {
        ParseActions("wait 1\nwait soon\n");
        ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& fault) {
        EXPECT_STREQ(fault.what(), "line 2: the time is not a whole number: soon");
    }
}

} // namespace
