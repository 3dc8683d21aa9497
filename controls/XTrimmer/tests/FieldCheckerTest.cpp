#include "controls/XTrimmer/modFieldChecker.h"

#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using xtrimmer::CheckNumericKeyPress;
using xtrimmer::NumericTextBox;

int g_beeps = 0;

struct KeyCase {
    const char* name;
    std::u16string text;
    long selStart;
    long selLength;
    char16_t key;
    long decimals;
    long signRule;
    char16_t separator;
    bool accepted;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class NumericKeyPress : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        g_beeps = 0;
        m_previous = SetMessageBeepHook([](UINT) { ++g_beeps; });
    }
    void TearDown() override { SetMessageBeepHook(m_previous); }

    MessageBeepHook m_previous = nullptr;
};

TEST_P(NumericKeyPress, AcceptsOrCancelsWithABeep)
{
    const KeyCase& c = GetParam();
    short key = static_cast<short>(c.key);
    CheckNumericKeyPress(NumericTextBox{c.text, c.selStart, c.selLength}, key, c.decimals, c.signRule, c.separator);
    EXPECT_EQ(key, c.accepted ? static_cast<short>(c.key) : 0);
    EXPECT_EQ(g_beeps, c.accepted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericKeyPress,
    ::testing::Values(
        KeyCase{"DigitAfterOneDecimal", u"12.5", 4, 0, u'7', 2, 3, u'.', true},
        KeyCase{"DigitBeyondTheDecimals", u"12.50", 5, 0, u'7', 2, 3, u'.', false},
        KeyCase{"DigitBeforeTheSeparatorIsNeverLimited", u"12.50", 1, 0, u'7', 2, 3, u'.', true},
        KeyCase{"SelectedDecimalsDoNotCount", u"12.50", 3, 2, u'7', 2, 3, u'.', true},
        KeyCase{"SeparatorOfAWholeNumberField", u"12", 2, 0, u'.', 0, 3, u'.', false},
        KeyCase{"SeparatorWithUnlimitedDecimals", u"12", 2, 0, u'.', -1, 3, u'.', true},
        KeyCase{"UnlimitedDecimalsTakeManyDigits", u"1.23456", 7, 0, u'9', -1, 3, u'.', true},
        KeyCase{"SecondSeparator", u"1.2", 3, 0, u'.', -1, 3, u'.', false},
        KeyCase{"OtherLocalesSeparator", u"12", 2, 0, u'.', 2, 3, u',', false},
        KeyCase{"LocalesSeparator", u"12", 2, 0, u',', 2, 3, u',', true},
        KeyCase{"MinusInAnEmptyBox", u"", 0, 0, u'-', 2, 3, u'.', true},
        KeyCase{"MinusInsideTheNumber", u"123", 2, 0, u'-', 2, 3, u'.', false},
        KeyCase{"SecondLeadingMinusLetThrough", u"-5", 0, 0, u'-', 2, 3, u'.', true},
        KeyCase{"SignRuleNoneRefusesMinus", u"", 0, 0, u'-', 0, 0, u'.', false},
        KeyCase{"SignRuleNoneRefusesPlus", u"", 0, 0, u'+', 0, 0, u'.', false},
        KeyCase{"SignRuleNoneLetsBackspaceThrough", u"12", 2, 0, u'\b', 0, 0, u'.', true},
        KeyCase{"SignRuleOneRefusesPlus", u"", 0, 0, u'+', 2, 1, u'.', false},
        KeyCase{"SignRuleTwoTakesMinus", u"", 0, 0, u'-', 2, 2, u'.', true},
        KeyCase{"DigitAfterAPastedInnerSign", u"5-3", 3, 0, u'4', 2, 3, u'.', false},
        KeyCase{"DigitBeforeAPastedInnerSign", u"5-3", 0, 0, u'4', 2, 3, u'.', false},
        KeyCase{"LeadingSpacesBeforeTheSign", u"  -5", 4, 0, u'1', 2, 3, u'.', true},
        KeyCase{"Letter", u"12", 2, 0, u'a', 2, 3, u'.', false},
        KeyCase{"CharacterAbove127", u"12", 2, 0, u'\u00e9', 2, 3, u'.', false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(NumericKeyPressNegativeCode, PassesAsAControlCharacter)
{
    short key = -5;
    CheckNumericKeyPress(NumericTextBox{u"12", 2, 0}, key, 0, 0, u'.');
    EXPECT_EQ(key, -5);
}

} // namespace
