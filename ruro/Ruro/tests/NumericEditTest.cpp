// Numeric fields: formatting and bound tables, the validator's messages, the focus-gain
// preparation, keystroke sequences into date, decimal and timer fields, focus loss and Enter.

#include "ruro/Ruro/tests/FieldTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

using ruro::testing::Report;
using ruro::testing::selectionOf;
using ruro::testing::typeInto;
using ruro::testing::windowText;

namespace {

class NumericFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        m_other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 100, 60), &m_parent, 7);
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void create(UINT format)
    {
        m_field.SetFormat(format);
        m_field.SetWndForMessage(&m_parent);
        ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), &m_parent, 42));
    }
    void focus() { m_field.SetFocus(); }
    void leave() { m_other.SetFocus(); }
    void setText(const char* text) { m_field.SetWindowText(text); }
    void caretAt(int position) { m_field.SetSel(position, position); }
    void key(UINT virtualKey) { m_field.SendMessage(WM_KEYDOWN, virtualKey, 1); }

    ruro::testing::RecordingParent m_parent;
    CEdit m_other;
    ruro::testing::RecordingField m_field;
};

TEST(NumericFormatting, DecimalAndIntegerTables)
{
    struct Case {
        int decimals;
        int minInteger;
        bool comma;
        const char* typed;
        const char* expected;
        const char* reason;
    };
    const Case cases[] = {
        {2, 0, false, "3.14159", "3.14", "six printed decimals cut, not rounded"},
        {2, 0, false, "2.999", "2.99", "cut"},
        {2, 0, false, "2", "2.00", "padded"},
        {2, 0, false, "", "", "empty stays empty"},
        {2, 2, false, "2.999", "03.00", "the padded pattern rounds"},
        {2, 0, true, "3,5", "3,50", "comma mode"},
        {0, 0, false, "12.5", "12.5", "no decimals set: the typed fraction stays"},
        {0, 0, false, "3.14159", "3.14159", "no decimals set: every typed digit stays"},
        {0, 0, false, "12", "12", "no decimals set and none typed"},
        {0, 0, true, "-0,25", "-0,25", "a negative fraction keeps its sign"},
        {1, 0, false, "-7.25", "-7.2", "negative"},
    };
    for (const auto& c : cases) {
        CNumericEdit field;
        field.SetMaxDecimal(c.decimals);
        field.SetMinInteger(c.minInteger);
        field.SetPeriodFormat(c.comma ? CNumericEdit::kPeriodComma : CNumericEdit::kPeriodPoint);
        EXPECT_EQ(field.FormatDecimal(c.typed), c.expected) << c.reason;
    }
    CNumericEdit integer;
    integer.SetFormat(CNumericEdit::Integer);
    integer.SetMinInteger(3);
    EXPECT_EQ(integer.FormatInteger("-7"), "-007");
    EXPECT_EQ(integer.FormatInteger("7"), "007");
    EXPECT_EQ(integer.FormatInteger(""), "");
    EXPECT_DOUBLE_EQ(integer.AToFEx("1 234,5"), 1234.5);
}

TEST(NumericFormatting, BoundsAreReformattedAndCheckedPerFormat)
{
    CNumericEdit decimal;
    decimal.SetMinValue(1.5);
    decimal.SetMaxValue("10");
    decimal.SetMaxDecimal(1);
    CString minimum;
    decimal.GetMinValue(minimum);
    EXPECT_EQ(minimum, "1.5");
    EXPECT_EQ(decimal.CheckDecimalBounds("1.4"), -1);
    EXPECT_EQ(decimal.CheckDecimalBounds("10.1"), 1);
    EXPECT_EQ(decimal.CheckDecimalBounds("5"), 0);
    EXPECT_EQ(decimal.CheckDecimalBounds(""), 0);

    CNumericEdit date;
    date.SetFormat(CNumericEdit::Date);
    date.SetDateFormat(3);
    date.SetMinValue("01/02/2020");
    date.SetMaxValue("31/12/2020");
    EXPECT_EQ(date.CheckDateBounds("31/01/2020"), -1);
    EXPECT_EQ(date.CheckDateBounds("01/01/2021"), 1);
    EXPECT_EQ(date.CheckDateBounds("15/06/2020"), 0);

    CNumericEdit time;
    time.SetFormat(CNumericEdit::Time);
    time.SetTimeFormat(CNumericEdit::kTimeHm);
    time.SetMinValue("08:00");
    EXPECT_EQ(time.CheckHourBounds("07:59"), -1);
    EXPECT_EQ(time.CheckHourBounds("08:00"), 0);

    CNumericEdit timer;
    timer.SetFormat(CNumericEdit::Timer);
    timer.SetMaxValue("0100:00:00");
    EXPECT_EQ(timer.CheckTimerBounds("0100:00:01"), 1);
}

struct ValidationCase {
    UINT format;
    UINT timeKind;
    const char* minimum;
    const char* maximum;
    const char* text;
    bool valid;
    const char* normalised;
    const char* message;
};

TEST_F(NumericFieldTest, IsValidValueShowsTheMatchingMessage)
{
    const ValidationCase cases[] = {
        {CNumericEdit::Integer, 5, "1", "10", "11", false, "11", "Value must be between 1 and 10."},
        {CNumericEdit::Integer, 5, "1", "", "0", false, "0", "Value must be higher than or equal to 1."},
        {CNumericEdit::Integer, 5, "", "10", "12", false, "12", "Value must be less than or equal to 10."},
        {CNumericEdit::Integer, 5, "1", "10", "5", true, "5", ""},
        {CNumericEdit::Date, 5, "", "", "2024/13/01", false, "2024/13/01", "Invalid Date. Choose a number between 1 and 12."},
        {CNumericEdit::Date, 5, "", "", "2024/2/30", false, "2024/02/30", "Invalid Date. Choose a number between 1 and 31."},
        {CNumericEdit::Date, 5, "", "", "2024/2/29", true, "2024/02/29", ""},
        {CNumericEdit::Date, 5, "", "", "2024/02/2/9", false, "2024/02/2/9", "Invalid Date. Use YYYY/MM/DD format."},
        {CNumericEdit::Time, 5, "", "", "25:00:00", false, "25:00:00", "Invalid Time. Use 23:59:59 format."},
        {CNumericEdit::Time, 6, "", "", "1:5", true, "01:05", ""},
        {CNumericEdit::Timer, 5, "", "", "12:5:00", true, "0012:05:00", ""},
        {CNumericEdit::Timer, 5, "", "", "12345:00:00", false, "12345:00:00", "Invalid Timer Value. Use 9999:59:59 format."},
        {CNumericEdit::Integer, 5, "", "", "", true, "", ""},
    };
    create(CNumericEdit::Decimal);
    for (const auto& c : cases) {
        m_field.SetFormat(c.format);
        if (c.format == CNumericEdit::Time)
            m_field.SetTimeFormat(c.timeKind);
        m_field.SetMinValue(CString(c.minimum));
        m_field.SetMaxValue(CString(c.maximum));
        m_field.messages.clear();
        CString text(c.text);
        EXPECT_EQ(m_field.IsValidValue(text, TRUE) != FALSE, c.valid) << c.text;
        EXPECT_EQ(text, c.normalised) << c.text;
        if (c.valid)
            EXPECT_TRUE(m_field.messages.empty()) << c.text;
        else
            EXPECT_EQ(m_field.messages, std::vector<std::string>{c.message}) << c.text;
    }
}

TEST_F(NumericFieldTest, AMalformedDateShowsItsNormalFormWithTheBadMonthSelected)
{
    create(CNumericEdit::Date);
    CString text("2024/13/1");
    EXPECT_FALSE(m_field.IsValidValue(text, TRUE));
    EXPECT_EQ(windowText(m_field), "2024/13/01");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(5, 7));
}

TEST_F(NumericFieldTest, FocusGainFillsAndClampsByFormat)
{
    create(CNumericEdit::Integer);
    m_field.SetMinValue(1);
    m_field.SetMaxValue(10);
    setText("0");
    focus();
    EXPECT_EQ(windowText(m_field), "1");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(0, 1));
    leave();

    m_field.SetFormat(CNumericEdit::Decimal);
    m_field.SetMaxDecimal(2);
    m_field.SetDefaultValue("2.5");
    setText("");
    focus();
    EXPECT_EQ(windowText(m_field), "2.50");
}

TEST_F(NumericFieldTest, AnEmptyDateFieldShowsTodayWithTheYearSelected)
{
    create(CNumericEdit::Date);
    focus();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%Y/%m/%d", &local);
    EXPECT_EQ(windowText(m_field), today);
    EXPECT_EQ(selectionOf(m_field), std::make_pair(0, 4));
}

TEST_F(NumericFieldTest, TypingADateMovesFromSegmentToSegment)
{
    create(CNumericEdit::Date);
    focus();
    typeInto(m_field, "2026");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(5, 7)) << windowText(m_field);
    typeInto(m_field, "03");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(8, 10)) << windowText(m_field);
    typeInto(m_field, "15");
    EXPECT_EQ(windowText(m_field), "2026/03/15");
    typeInto(m_field, "7");
    EXPECT_EQ(windowText(m_field), "2026/03/15") << "the day is full";
    key(VK_RIGHT);
    EXPECT_EQ(selectionOf(m_field), std::make_pair(0, 4)) << "after the day comes the year";
    caretAt(6);
    key(VK_LEFT);
    EXPECT_EQ(selectionOf(m_field), std::make_pair(5, 7)) << "nothing selected: the caret's segment";
    key(VK_LEFT);
    EXPECT_EQ(selectionOf(m_field), std::make_pair(0, 4));
    m_field.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(windowText(m_field), "2026/03/15") << "Backspace does nothing in a date";
    key(VK_DELETE);
    EXPECT_EQ(windowText(m_field), "2026/03/15") << "nor Delete";
}

TEST_F(NumericFieldTest, TypingATimeOfHoursAndMinutes)
{
    create(CNumericEdit::Time);
    m_field.SetTimeFormat(CNumericEdit::kTimeHm);
    setText("12:3");
    caretAt(4);
    m_field.SendMessage(WM_CHAR, '5', 1);
    EXPECT_EQ(windowText(m_field), "12:35");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(0, 2));
}

TEST_F(NumericFieldTest, TypingARunningTime)
{
    create(CNumericEdit::Timer);
    focus();
    EXPECT_EQ(windowText(m_field), "0000:00:00");
    typeInto(m_field, "0012");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(5, 7));
    typeInto(m_field, "3");
    EXPECT_EQ(windowText(m_field), "0012:3:00");
    typeInto(m_field, "0");
    EXPECT_EQ(windowText(m_field), "0012:30:00");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(8, 10));
}

TEST_F(NumericFieldTest, IntegerTypingRules)
{
    create(CNumericEdit::Integer);
    m_field.SetMaxInteger(3);
    setText("123");
    caretAt(3);
    typeInto(m_field, "4");
    EXPECT_EQ(windowText(m_field), "123") << "a fourth digit";
    m_field.SetSel(0, 2);
    typeInto(m_field, "9");
    EXPECT_EQ(windowText(m_field), "93") << "a selection is replaced";

    m_field.SetMaxInteger(0);
    setText("-45");
    caretAt(0);
    typeInto(m_field, "1");
    EXPECT_EQ(windowText(m_field), "-45") << "nothing in front of the sign";
    caretAt(2);
    typeInto(m_field, "+");
    EXPECT_EQ(windowText(m_field), "45");
    EXPECT_EQ(selectionOf(m_field), std::make_pair(1, 1)) << "the caret follows the text";
    typeInto(m_field, "-");
    EXPECT_EQ(windowText(m_field), "-45");
    m_field.SetSel(0, -1);
    typeInto(m_field, "7");
    EXPECT_EQ(windowText(m_field), "7");
    m_field.SetMinValue(0);
    typeInto(m_field, "-");
    EXPECT_EQ(windowText(m_field), "7") << "a minimum of 0 allows no sign";
}

TEST_F(NumericFieldTest, DecimalTypingInCommaMode)
{
    create(CNumericEdit::Decimal);
    m_field.SetPeriodFormat(CNumericEdit::kPeriodComma);
    setText("5");
    caretAt(0);
    typeInto(m_field, ".");
    EXPECT_EQ(windowText(m_field), "0,5") << "the point key gives the field's comma";
    EXPECT_EQ(selectionOf(m_field), std::make_pair(2, 2));
    typeInto(m_field, ",");
    EXPECT_EQ(windowText(m_field), "0,5") << "a second separator";
    MSG deleteKey{m_field.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_FALSE(m_field.PreTranslateMessage(&deleteKey)) << "Delete stays Delete in comma mode";
}

TEST_F(NumericFieldTest, DecimalDigitLimits)
{
    create(CNumericEdit::Decimal);
    m_field.SetMaxDecimal(2);
    m_field.SetMaxInteger(2);
    setText("1.25");
    caretAt(4);
    typeInto(m_field, "3");
    EXPECT_EQ(windowText(m_field), "1.25");
    m_field.SetSel(3, 4);
    typeInto(m_field, "9");
    EXPECT_EQ(windowText(m_field), "1.29");
    caretAt(0);
    typeInto(m_field, "4");
    EXPECT_EQ(windowText(m_field), "41.29");
    caretAt(0);
    typeInto(m_field, "4");
    EXPECT_EQ(windowText(m_field), "41.29") << "two integer digits at most";
}

TEST_F(NumericFieldTest, AnOutOfRangeValueAtFocusLossIsRefusedRestoredAndReported)
{
    create(CNumericEdit::Integer);
    m_field.SetMinValue(1);
    m_field.SetMaxValue(10);
    setText("5");
    focus();
    m_parent.reports.clear();
    setText("11");
    leave();
    EXPECT_EQ(m_field.messages, std::vector<std::string>{"Value must be between 1 and 10."});
    EXPECT_EQ(windowText(m_field), "5");
    EXPECT_EQ(::GetFocus(), m_field.GetSafeHwnd()) << "the field takes the focus back";
    ASSERT_FALSE(m_parent.reports.empty());
    EXPECT_EQ(m_parent.reports.front(), (Report{RURO_WM_ENTRY, 42, kEntryFocusLost}));
}

TEST_F(NumericFieldTest, EnterReportsAndRestoresARefusedValue)
{
    create(CNumericEdit::Integer);
    m_field.SetMaxValue(10);
    setText("3");
    focus();
    m_parent.reports.clear();
    setText("30");
    MSG enter{m_field.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    m_field.SendMessage(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    EXPECT_EQ(m_parent.reports, std::vector<Report>{(Report{RURO_WM_ENTRY, 42, kEntryEnter})});
    EXPECT_EQ(windowText(m_field), "3");
    EXPECT_EQ(m_field.SendMessage(WM_GETDLGCODE, VK_LEFT, 0), DLGC_WANTARROWS);
}

TEST_F(NumericFieldTest, MiddleAndRightButtonsDoNothing)
{
    create(CNumericEdit::Integer);
    setText("12");
    m_field.SendMessage(WM_RBUTTONDOWN, 0, 0);
    m_field.SendMessage(WM_RBUTTONUP, 0, 0);
    m_field.SendMessage(WM_MBUTTONDOWN, 0, 0);
    EXPECT_EQ(windowText(m_field), "12");
}

} // namespace
