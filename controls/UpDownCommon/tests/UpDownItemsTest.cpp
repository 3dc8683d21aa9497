/*
 * Checks the list's step rule, name search and index limits, and the cutting and placing of the
 * value text. The list tests work on real UpDownItems objects, mostly filled through itemsOf,
 * while the text test replaces font measuring with a fixed width per character so that its results
 * don't depend on installed fonts. The table cases carry a name that is printed when an
 * expectation fails.
 */
#include "controls/UpDownCommon/UpDownItems.h"

#include "platform/activex/ControlErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

UpDownItems itemsOf(std::vector<std::u16string> texts, SHORT current)
{
    UpDownItems items;
    for (auto& text : texts)
        items.Add(text, -1);
    // The result is not checked: an index outside the texts would leave the list at -1, so cases
    // must pass a valid one.
    items.SetCurrent(current);
    return items;
}

TEST(UpDownItems, StepButtonsFollowTheEndsAndTheLoop)
{
    struct Case {
        const char* name;
        int count;
        SHORT current;
        bool loop;
        bool previous;
        bool next;
    };
    const Case cases[] = {
        {"empty", 0, -1, false, false, false},
        {"empty with loop", 0, -1, true, false, false},
        {"one item, loop needs more", 1, 0, true, false, false},
        {"first of three", 3, 0, false, false, true},
        {"middle of three", 3, 1, false, true, true},
        {"last of three", 3, 2, false, true, false},
        {"none current, no loop", 3, -1, false, false, false},
        {"none current, loop", 3, -1, true, true, true},
    };
    for (const auto& c : cases) {
        // The texts must not be empty, because Add would drop them and the count would be wrong.
        // Equal texts do no harm, as CanStep looks only at count and position.
        std::vector<std::u16string> texts(static_cast<std::size_t>(c.count), u"x");
        UpDownItems items = itemsOf(texts, c.current);
        EXPECT_EQ(items.CanStep(UpDownItems::kPrevious, c.loop), c.previous) << c.name;
        EXPECT_EQ(items.CanStep(UpDownItems::kNext, c.loop), c.next) << c.name;
    }
}

TEST(UpDownItems, StepsWrapWithTheLoopAndStartFromNoItemAtTheEnds)
{
    struct Case {
        const char* name;
        SHORT current;
        int button;
        SHORT expected;
    };
    const Case cases[] = {
        {"next from the last wraps to the first", 2, UpDownItems::kNext, 0},
        {"previous from the first wraps to the last", 0, UpDownItems::kPrevious, 2},
        {"previous from none goes to the last", -1, UpDownItems::kPrevious, 2},
        {"next from none goes to the first", -1, UpDownItems::kNext, 0},
    };
    for (const auto& c : cases) {
        UpDownItems items = itemsOf({u"a", u"b", u"c"}, c.current);
        // Each case uses a fresh list of three with the loop on, so last is index 2 and first is
        // 0.
        items.Step(c.button, true);
        EXPECT_EQ(items.Current(), c.expected) << c.name;
    }
}

TEST(UpDownItems, NamesMatchTheFirstItemWithoutRegardToCase)
{
    // Both the second and third items match "beta"; the expected 1 shows that the earlier one wins
    // even though the later has the exact spelling.
    UpDownItems items = itemsOf({u"Alpha", u"BETA", u"beta"}, -1);
    items.SelectByName(u"beta");
    EXPECT_EQ(items.Current(), 1);
    items.SelectByName(u"gamma");
    EXPECT_EQ(items.Current(), 1) << "no match keeps the current item";
    UpDownItems none = itemsOf({u"Alpha", u"Beta"}, -1);
    none.SelectByName(u"gamma");
    EXPECT_EQ(none.Current(), 0) << "no match on a list without a current item takes the first";
}

TEST(UpDownItems, AddingAndIndexesOutsideTheListFail)
{
    UpDownItems items;
    EXPECT_EQ(items.Add(u"", -1), S_OK);
    EXPECT_EQ(items.Count(), 0) << "an empty item adds nothing";
    items.Add(u"b", -1);
    items.Add(u"a", 0);
    // Index 2 equals Count at this point, so this insertion is at the end and the order becomes a,
    // b, c.
    items.Add(u"c", 2);
    std::u16string text;
    items.Item(0, text);
    EXPECT_EQ(text, u"a");
    items.Item(2, text);
    EXPECT_EQ(text, u"c");
    EXPECT_EQ(items.Current(), -1) << "filling selects nothing";
    // The list holds three items, so 3 would still be accepted by Add, while SetCurrent and Item
    // already refuse it.
    EXPECT_EQ(items.Add(u"d", 5), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(items.SetCurrent(3), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(items.Item(3, text), CTL_E_INVALIDPROPERTYVALUE);
    // The text still holds "c" from the earlier read, so the empty result proves that -1 clears
    // it.
    EXPECT_EQ(items.Item(-1, text), S_OK);
    EXPECT_EQ(text, u"");
}

TEST(UpDownText, LongTextsEndInAnEllipsisAndTheAlignmentPlacesThem)
{
    // Ten units per character: "abc" fills 30 exactly and stays whole, "abc..." fills 60 exactly.
    auto width = [](const std::u16string& text) { return 10.0 * static_cast<double>(text.size()); };
    EXPECT_EQ(FitValueText(u"abc", 30, width), u"abc");
    EXPECT_EQ(FitValueText(u"abcdefgh", 60, width), u"abc...");
    // Even the dots alone need 30 here; they are returned all the same, since nothing shorter is
    // tried.
    EXPECT_EQ(FitValueText(u"abcdefgh", 5, width), u"...");
    EXPECT_EQ(ValueTextX(0, 100, 40), 2);
    EXPECT_EQ(ValueTextX(1, 100, 40), 57) << "three pixels before the right edge";
    EXPECT_EQ(ValueTextX(2, 100, 40), 27) << "three pixels left of centre";
    // An unknown alignment is placed like the left one.
    EXPECT_EQ(ValueTextX(7, 100, 40), 2);
}

} // namespace
