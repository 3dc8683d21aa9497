#include "ruro/Ruro/CNumericEdit.h"

#include "ruro/Ruro/CAlphaNumEdit.h"
#include "ruro/Ruro/CMultlangMessageBox.h"
#include "ruro/Ruro/RuroLanguage.h"
#include "ruro/Ruro/RuroMessages.h"
#include "ruro/Ruro/UtilDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <tuple>

BEGIN_MESSAGE_MAP(CNumericEdit, CEditSoft)
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    DUVE_ON_MESSAGE_CALL(WM_GETDLGCODE, return self->OnGetDlgCode(wParam);)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

bool isDigit(UINT c) { return c >= '0' && c <= '9'; }
bool isSeparatorChar(char c) { return c == '/' || c == ':'; }

int intOf(const std::string& text) { return std::atoi(text.c_str()); }

std::string printed(const char* pattern, double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string formatted(const CString& pattern, const CString& first, const CString& second = CString())
{
    std::string text = pattern.str();
    auto replace = [&](const std::string& marker, const std::string& value) {
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    };
    replace("%1", first.str());
    replace("%2", second.str());
    return text;
}

int numberAt(const std::string& text, int first, int last)
{
    if (first < 0 || static_cast<std::size_t>(first) >= text.size())
        return 0;
    return intOf(text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

// Compares two tuples of parts; -1 before the minimum, 1 after the maximum (the minimum wins).
template <class Parts>
int compareBounds(const Parts& value, const std::optional<Parts>& minimum, const std::optional<Parts>& maximum)
{
    if (minimum && value < *minimum)
        return -1;
    if (maximum && value > *maximum)
        return 1;
    return 0;
}

std::string localNow(const char* pattern)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, pattern, &local);
    return buffer;
}

} // namespace

CNumericEdit::CNumericEdit()
{
    m_strErrFormat = ruroString(20001);
    m_strErrBetween = ruroString(20002);
    m_strErrHigher = ruroString(20003);
    m_strErrLess = ruroString(20004);
    m_strErrDate = ruroString(20005);
    m_strErrYear = ruroString(20006);
    m_strErrMonth = ruroString(20007);
    m_strErrDay = ruroString(20008);
    m_strErrTime = ruroString(20009);
    m_strErrTimer = ruroString(20010);
}

// ---- Settings ----

void CNumericEdit::reformatBounds()
{
    for (CString* bound : {&m_strMin, &m_strMax, &m_strDefault}) {
        if (m_nFormat == Decimal)
            *bound = FormatDecimal(*bound);
        else if (m_nFormat == Integer)
            *bound = FormatInteger(*bound);
    }
}

void CNumericEdit::SetMinValue(const CString& value)
{
    m_strMin = value;
    reformatBounds();
}
void CNumericEdit::SetMinValue(int value) { SetMinValue(CString(std::to_string(value))); }
void CNumericEdit::SetMinValue(double value) { SetMinValue(CString(printed("%f", value))); }
void CNumericEdit::SetMaxValue(const CString& value)
{
    m_strMax = value;
    reformatBounds();
}
void CNumericEdit::SetMaxValue(int value) { SetMaxValue(CString(std::to_string(value))); }
void CNumericEdit::SetMaxValue(double value) { SetMaxValue(CString(printed("%f", value))); }
void CNumericEdit::SetDefaultValue(const CString& value)
{
    m_strDefault = value;
    reformatBounds();
}
void CNumericEdit::SetDefaultValue(int value) { SetDefaultValue(CString(std::to_string(value))); }
void CNumericEdit::SetDefaultValue(double value) { SetDefaultValue(CString(printed("%f", value))); }

void CNumericEdit::SetMaxDecimal(int count)
{
    m_nMaxDecimal = count;
    reformatBounds();
}

void CNumericEdit::SetMaxInteger(int count)
{
    m_nMaxInteger = count;
    reformatBounds();
}

void CNumericEdit::SetMinInteger(int count)
{
    m_nMinInteger = count;
    reformatBounds();
}

void CNumericEdit::SetFormat(UINT format)
{
    m_nFormat = format;
    auto emptyBounds = [this] {
        m_strMin.Empty();
        m_strMax.Empty();
        m_strDefault.Empty();
    };
    switch (format) {
    case Integer:
        emptyBounds();
        m_nMaxInteger = m_nMinInteger = 0;
        break;
    case Decimal:
        emptyBounds();
        m_bPointSeparator = TRUE;
        m_nMaxInteger = m_nMinInteger = m_nMaxDecimal = 0;
        break;
    case Date:
        m_nDateFormat = 0;
        m_nTimeFormat = kTimeHms;
        emptyBounds();
        break;
    case Time:
        m_nTimeFormat = kTimeHms;
        emptyBounds();
        break;
    case Timer:
        emptyBounds();
        break;
    default:
        break;
    }
}

void CNumericEdit::SetTimeFormat(UINT kind)
{
    m_nTimeFormat = kind;
    m_strMin.Empty();
    m_strMax.Empty();
    m_strDefault.Empty();
}

void CNumericEdit::SetPeriodFormat(UINT period)
{
    m_bPointSeparator = period != kPeriodComma;
    reformatBounds();
}

BOOL CNumericEdit::IsOnlyAbsoluteValue()
{
    if (m_nFormat != Integer && m_nFormat != Decimal)
        return TRUE;
    if (m_strMin.IsEmpty())
        return FALSE;
    return (m_nFormat == Integer ? intOf(m_strMin.str()) >= 0 : AToFEx(m_strMin) >= 0.0) ? TRUE : FALSE;
}

BOOL CNumericEdit::IsOnlyNegativeValue()
{
    if (m_nFormat != Integer && m_nFormat != Decimal)
        return TRUE;
    if (m_strMax.IsEmpty())
        return FALSE;
    return (m_nFormat == Integer ? intOf(m_strMax.str()) < 0 : AToFEx(m_strMax) < 0.0) ? TRUE : FALSE;
}

void CNumericEdit::CopyValidation(CNumericEdit* from)
{
    if (!from)
        return;
    m_strMin = from->m_strMin;
    m_strMax = from->m_strMax;
    m_nFormat = from->m_nFormat;
    m_nMaxDecimal = from->m_nMaxDecimal;
    m_nMaxInteger = from->m_nMaxInteger;
    m_nMinInteger = from->m_nMinInteger;
    m_nDateFormat = from->m_nDateFormat;
    m_nTimeFormat = from->GetTimeFormatType();
    SetPeriodFormat(from->GetPeriodFormat());
    SetWndForMessage(from->GetWndForMessage());
    m_strErrBetween = from->m_strErrBetween;
    m_strErrLess = from->m_strErrLess;
}

// ---- Formatting ----

double CNumericEdit::AToFEx(CString value)
{
    std::string text = value.str();
    if (auto comma = text.find(','); comma != std::string::npos)
        text[comma] = '.';
    std::erase(text, ' ');
    return std::atof(text.c_str());
}

CString CNumericEdit::FormatInteger(CString value)
{
    if (value.IsEmpty())
        return value;
    int v = intOf(value.str());
    if (m_nMinInteger == 0)
        return CString(std::to_string(v));
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%%0%id", m_nMinInteger + (v < 0 ? 1 : 0));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, v);
    return CString(buffer);
}

CString CNumericEdit::FormatDecimal(CString value)
{
    if (value.IsEmpty())
        return value;
    const std::string& typed = value.str();
    std::string spaces;
    if (auto space = typed.find(' '); space != std::string::npos)
        spaces = typed.substr(space, typed.find_first_not_of(' ', space) - space);
    double v = AToFEx(value);
    if (m_nMaxDecimal == 0)
        return CString(keepTypedFraction(typed, v, spaces));
    std::string s;
    if (m_nMinInteger == 0) {
        s = printed("%f", v);
    } else {
        char pattern[32];
        int width = m_nMinInteger + m_nMaxDecimal + 1 + (v < 0 ? 1 : 0);
        std::snprintf(pattern, sizeof pattern, "%%0%i.%if", width, m_nMaxDecimal);
        s = printed(pattern, v);
    }
    auto point = s.find('.');
    if (point == std::string::npos)
        return CString(s + separator() + std::string(static_cast<std::size_t>(m_nMaxDecimal), '0'));
    std::string fraction = s.substr(point + 1);
    fraction.resize(static_cast<std::size_t>(m_nMaxDecimal), '0');
    std::string result = s.substr(0, point) + separator() + fraction;
    if (!spaces.empty())
        result.insert(result[0] == '-' ? 1 : 0, spaces);
    return CString(result);
}

// Without a number of decimals the fraction stays as typed (none typed, none shown); the integer
// part is the value's, truncated, with the leading zeros asked for.
std::string CNumericEdit::keepTypedFraction(const std::string& typed, double value, const std::string& spaces) const
{
    std::string fraction;
    if (auto at = typed.find_first_of(".,"); at != std::string::npos) {
        for (char c : typed.substr(at + 1)) {
            if (isDigit(static_cast<unsigned char>(c)))
                fraction += c;
        }
    }
    double whole = std::trunc(value);
    int width = m_nMinInteger + (std::signbit(value) ? 1 : 0);
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%%0%i.0f", width);
    std::string result = printed(pattern, whole);
    if (std::signbit(value) && result[0] != '-')
        result.insert(0, 1, '-');
    if (fraction.empty())
        return result;
    result += separator() + fraction;
    if (!spaces.empty())
        result.insert(result[0] == '-' ? 1 : 0, spaces);
    return result;
}

// ---- Bounds ----

int CNumericEdit::CheckIntegerBounds(CString value)
{
    if (value.IsEmpty())
        return 0;
    int v = intOf(value.str());
    if (!m_strMin.IsEmpty() && v < intOf(m_strMin.str()))
        return -1;
    if (!m_strMax.IsEmpty() && v > intOf(m_strMax.str()))
        return 1;
    return 0;
}

int CNumericEdit::CheckDecimalBounds(CString value)
{
    if (value.IsEmpty())
        return 0;
    double v = AToFEx(value);
    if (!m_strMin.IsEmpty() && v < AToFEx(m_strMin))
        return -1;
    if (!m_strMax.IsEmpty() && v > AToFEx(m_strMax))
        return 1;
    return 0;
}

int CNumericEdit::CheckDateBounds(CString value)
{
    if (value.IsEmpty())
        return 0;
    using Parts = std::tuple<int, int, int>;
    auto partsOf = [this](const std::string& date) {
        auto s = segments();
        // Positions of year, month and day for the date format.
        static constexpr std::array<std::array<int, 3>, 4> kOrder = {{{0, 1, 2}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}}};
        const auto& order = kOrder[std::min<UINT>(m_nDateFormat, 3)];
        auto at = [&](int which) {
            const auto& segment = s[static_cast<std::size_t>(order[static_cast<std::size_t>(which)])];
            return numberAt(date, segment.first, segment.last);
        };
        return Parts(at(0), at(1), at(2));
    };
    auto bound = [&](const CString& text) {
        return text.GetLength() == 10 ? std::optional<Parts>(partsOf(text.str())) : std::nullopt;
    };
    return compareBounds(partsOf(value.str()), bound(m_strMin), bound(m_strMax));
}

int CNumericEdit::CheckHourBounds(CString value)
{
    if (value.IsEmpty())
        return 0;
    using Parts = std::tuple<int, int, int>;
    bool seconds = m_nTimeFormat != kTimeHm;
    auto partsOf = [seconds](const std::string& time) {
        return Parts(numberAt(time, 0, 2), numberAt(time, 3, 5), seconds ? numberAt(time, 6, 8) : 0);
    };
    int length = seconds ? 8 : 5;
    auto bound = [&](const CString& text) {
        return text.GetLength() == length ? std::optional<Parts>(partsOf(text.str())) : std::nullopt;
    };
    return compareBounds(partsOf(value.str()), bound(m_strMin), bound(m_strMax));
}

int CNumericEdit::CheckTimerBounds(CString value)
{
    if (value.IsEmpty())
        return 0;
    using Parts = std::tuple<int, int, int>;
    auto partsOf = [](const std::string& time) {
        return Parts(numberAt(time, 0, 4), numberAt(time, 5, 7), numberAt(time, 8, 10));
    };
    auto bound = [&](const CString& text) {
        return text.GetLength() == 10 ? std::optional<Parts>(partsOf(text.str())) : std::nullopt;
    };
    return compareBounds(partsOf(value.str()), bound(m_strMin), bound(m_strMax));
}

// ---- Validation ----

void CNumericEdit::showValidationMessage(const CString& message)
{
    m_bInMessage = TRUE;
    PrintMessage(message);
    m_bInMessage = FALSE;
}

BOOL CNumericEdit::IsValidValue(CString& value, BOOL showMessage)
{
    if (m_strDefault.IsEmpty() && value.IsEmpty())
        return TRUE;
    CString message;
    bool valid = true;
    switch (m_nFormat) {
    case Integer:
        valid = CheckIntegerBounds(value) == 0;
        break;
    case Decimal: {
        const std::string& text = value.str();
        std::string digits = text;
        std::erase(digits, '-');
        if (text.find_first_of(".,") == std::string::npos && m_nMaxInteger != 0
            && digits.size() > static_cast<std::size_t>(m_nMaxInteger)) {
            std::string pattern = std::string(static_cast<std::size_t>(m_nMaxInteger), '#') + separator()
                + std::string(static_cast<std::size_t>(m_nMaxDecimal), '#');
            message = CString(formatted(m_strErrFormat, CString(pattern)));
            valid = false;
        } else {
            valid = CheckDecimalBounds(value) == 0;
        }
        break;
    }
    case Date: {
        CString copy = value;
        int result = util_ValidateDate(copy, m_nDateFormat);
        if (result == kDateValid) {
            value = copy;
            valid = CheckDateBounds(value) == 0;
            break;
        }
        SetWindowText(copy);
        value = copy;
        valid = false;
        // Year, month and day segments for each date format.
        static constexpr std::array<std::array<int, 3>, 4> kSegmentOf = {{{0, 1, 2}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}}};
        const auto& segmentOf = kSegmentOf[std::min<UINT>(m_nDateFormat, 3)];
        if (result == kDateMalformed) {
            message = m_strErrDate;
        } else if (result == 3) {
            message = m_strErrYear;
            selectSegment(segmentOf[0]);
        } else if (result == kDateBadMonth) {
            message = m_strErrMonth;
            selectSegment(segmentOf[1]);
        } else {
            message = m_strErrDay;
            selectSegment(segmentOf[2]);
        }
        break;
    }
    case Time: {
        CString copy = value;
        bool normalised = (m_nTimeFormat == kTimeHm ? util_ValidateTime2(copy) : util_ValidateTime(copy)) == 1;
        if (!normalised) {
            message = CString(formatted(m_strErrTime, CString(m_nTimeFormat == kTimeHm ? "23:59" : "23:59:59")));
            valid = false;
        } else if (CheckHourBounds(copy) != 0) {
            valid = false;
        } else {
            value = copy;
        }
        break;
    }
    case Timer:
        if (util_ValidateTimer(value) != 1) {
            message = m_strErrTimer;
            valid = false;
        } else {
            valid = CheckTimerBounds(value) == 0;
        }
        break;
    default:
        break;
    }
    if (valid)
        return TRUE;
    if (showMessage)
        showValidationMessage(message);
    return FALSE;
}

void CNumericEdit::PrintMessage(CString message)
{
    if (message.IsEmpty()) {
        if (!m_strMin.IsEmpty() && !m_strMax.IsEmpty())
            message = CString(formatted(m_strErrBetween, m_strMin, m_strMax));
        else if (!m_strMin.IsEmpty())
            message = CString(formatted(m_strErrHigher, m_strMin));
        else if (!m_strMax.IsEmpty())
            message = CString(formatted(m_strErrLess, m_strMax));
    }
    if (!m_bErrorDialog)
        return;
    CMultlangMessageBox box(message, "", 0, 0, nullptr, nullptr);
    box.DoModal(nullptr);
}

BOOL CNumericEdit::PreTranslateMessage(MSG* msg)
{
    // Only typed characters: as key codes, 46 and 44 are Delete and Print Screen.
    if (msg->message == WM_CHAR && msg->hwnd == GetSafeHwnd()) {
        if (msg->wParam == '.' && !m_bPointSeparator) {
            ::PostMessageW(GetSafeHwnd(), WM_CHAR, ',', 0);
            return TRUE;
        }
        if (msg->wParam == ',' && m_bPointSeparator) {
            ::PostMessageW(GetSafeHwnd(), WM_CHAR, '.', 0);
            return TRUE;
        }
    }
    return CEditSoft::PreTranslateMessage(msg);
}

// ---- Segments ----

int CNumericEdit::segmentCount() const { return m_nFormat == Time && m_nTimeFormat == kTimeHm ? 2 : 3; }

std::array<CNumericEdit::Segment, 3> CNumericEdit::segments() const
{
    if (m_nFormat == Time)
        return {{{0, 2}, {3, 5}, {6, 8}}};
    if (m_nFormat == Timer)
        return {{{0, 4}, {5, 7}, {8, 10}}};
    if (m_nDateFormat >= 2)
        return {{{0, 2}, {3, 5}, {6, 10}}};
    return {{{0, 4}, {5, 7}, {8, 10}}};
}

int CNumericEdit::segmentAt(int position) const
{
    auto s = segments();
    for (int i = 0; i < segmentCount(); ++i) {
        if (position <= s[static_cast<std::size_t>(i)].last)
            return i;
    }
    return segmentCount() - 1;
}

void CNumericEdit::select(int start, int end)
{
    SetSel(start, end);
    SendMessage(EM_SCROLLCARET);
}

void CNumericEdit::selectSegment(int index)
{
    if (index < 0 || index >= segmentCount())
        return;
    auto segment = segments()[static_cast<std::size_t>(index)];
    select(segment.first, segment.last);
}

void CNumericEdit::showText(const std::string& value) { SetWindowText(value.c_str()); }

// ---- Typing ----

void CNumericEdit::OnChar(UINT character, UINT repeat, UINT flags)
{
    switch (m_nFormat) {
    case Integer: ValidateInteger(character, repeat, flags); return;
    case Decimal: ValidateDecimal(character, repeat, flags); return;
    case Date: ValidateDate(character, repeat, flags); return;
    case Time: ValidateHour(character, repeat, flags); return;
    case Timer: ValidateTimer(character, repeat, flags); return;
    default: Default(); return;
    }
}

void CNumericEdit::ValidateDate(UINT character, UINT repeat, UINT flags)
{
    switch (m_nDateFormat) {
    case 0: ValidateDateYYYYMMDD(character, repeat, flags); return;
    case 1: ValidateDateYYYYDDMM(character, repeat, flags); return;
    case 2: ValidateDateMMDDYYYY(character, repeat, flags); return;
    default: ValidateDateDDMMYYYY(character, repeat, flags); return;
    }
}

// "-" and "+" add or remove the sign instead of being typed; true when the character was one.
bool CNumericEdit::signRule(UINT character)
{
    if (character != '-' && character != '+')
        return true;
    std::string value = text();
    bool negative = value.find('-') != std::string::npos;
    int start = 0;
    int end = 0;
    selection(start, end);
    int shift = 0;
    if (character == '-' && !negative && !IsOnlyAbsoluteValue()) {
        value.insert(0, 1, '-');
        shift = 1;
    } else if (character == '+' && negative && !IsOnlyNegativeValue()) {
        value.erase(0, 1);
        shift = -1;
    }
    if (shift != 0) {
        showText(value);
        select(std::max(0, start + shift), std::max(0, end + shift));
    }
    return true;
}

bool CNumericEdit::integerDigitAllowed(const std::string& value, int start, int end) const
{
    bool negative = value.find('-') != std::string::npos;
    int digits = static_cast<int>(value.size()) - (negative ? 1 : 0);
    bool nothingSelected = start == end;
    if (m_nMaxInteger != 0 && digits >= m_nMaxInteger && nothingSelected)
        return false;
    if (!negative)
        return true;
    if (start == 0 && nothingSelected)
        return false;
    if (start == 0 && end > 0 && m_nMaxInteger != 0 && static_cast<int>(value.size()) - end >= m_nMaxInteger)
        return false;
    return true;
}

// A sign changes the number's sign and a backspace goes to the edit, in every numeric field alike;
// true when the character was one of them.
bool CNumericEdit::signOrBack(UINT character)
{
    if (character == '+' || character == '-') {
        signRule(character);
        return true;
    }
    if (character != VK_BACK)
        return false;
    Default();
    return true;
}

void CNumericEdit::ValidateInteger(UINT character, UINT, UINT)
{
    if (!isDigit(character) && character != VK_BACK && character != VK_RETURN && character != '+' && character != '-')
        return;
    if (signOrBack(character))
        return;
    int start = 0;
    int end = 0;
    selection(start, end);
    if (integerDigitAllowed(text(), start, end))
        Default();
}

void CNumericEdit::ValidateDecimal(UINT character, UINT, UINT)
{
    std::string value = text();
    bool hasSeparator = value.find_first_of(".,") != std::string::npos;
    bool isSeparator = character == '.' || character == ',';
    if (!isDigit(character) && character != VK_BACK && character != VK_RETURN && character != '+' && character != '-'
        && !(isSeparator && !hasSeparator))
        return;
    if (signOrBack(character))
        return;
    int start = 0;
    int end = 0;
    selection(start, end);
    bool negative = !value.empty() && value[0] == '-';
    int length = static_cast<int>(value.size());
    if (isSeparator) {
        bool atBeginning = start == end && (start == 0 || (start == 1 && negative));
        if (atBeginning) {
            if (m_nMaxDecimal != 0 && length - start > m_nMaxDecimal)
                return;
            std::string rest = negative ? value.substr(1) : value;
            std::string prefix = negative ? "-0" : "0";
            showText(prefix + static_cast<char>(character) + rest);
            select(static_cast<int>(prefix.size()) + 1, static_cast<int>(prefix.size()) + 1);
            return;
        }
        if (m_nMaxDecimal != 0 && length - start > m_nMaxDecimal && length - end > m_nMaxDecimal)
            return;
        Default();
        value = text();
        auto at = value.find_first_of(".,");
        if (at == 0) {
            showText("0" + value);
            select(2, 2);
        } else if (at == 1 && value[0] == '-') {
            showText("-0" + value.substr(1));
            select(3, 3);
        }
        return;
    }
    auto point = value.find('.');
    if (point == std::string::npos)
        point = value.find(',');
    if (point == std::string::npos) {
        if (integerDigitAllowed(value, start, end))
            Default();
        return;
    }
    int p = static_cast<int>(point);
    bool nothingSelected = start == end;
    if (start > p) {
        if (m_nMaxDecimal != 0 && length - p - 1 >= m_nMaxDecimal && nothingSelected)
            return;
        Default();
        return;
    }
    if (m_nMaxInteger != 0 && p - (negative ? 1 : 0) >= m_nMaxInteger && nothingSelected)
        return;
    if (negative) {
        if (start == 0 && nothingSelected)
            return;
        if (start == 0 && end > 0 && m_nMaxInteger != 0 && p - std::min(end, m_nMaxInteger) >= m_nMaxInteger)
            return;
    }
    Default();
}

void CNumericEdit::typeSegmentDigit(UINT character)
{
    if (!isDigit(character))
        return;
    auto s = segments();
    int start = 0;
    int end = 0;
    selection(start, end);
    for (int i = 0; i < segmentCount(); ++i) {
        if (start == s[static_cast<std::size_t>(i)].first && end == s[static_cast<std::size_t>(i)].last) {
            Default();
            return;
        }
    }
    std::string value = text();
    auto firstSeparator = [](const std::string& t) {
        auto at = std::find_if(t.begin(), t.end(), isSeparatorChar);
        return static_cast<int>(at - t.begin());
    };
    if (start <= s[0].last) {
        if (firstSeparator(value) >= s[0].last && firstSeparator(value) < static_cast<int>(value.size())) {
            selectSegment(1);
            Default();
            return;
        }
        Default();
        if (firstSeparator(text()) == s[0].last)
            selectSegment(1);
        return;
    }
    if (segmentCount() == 2) {
        if (value.size() >= 5) {
            selectSegment(0);
            return;
        }
        Default();
        if (text().size() >= 5)
            selectSegment(0);
        return;
    }
    auto complete = [&](const std::string& t) {
        if (static_cast<int>(t.size()) < s[1].last)
            return false;
        return std::none_of(t.begin() + s[1].first, t.begin() + s[1].last, isSeparatorChar);
    };
    if (start <= s[1].last) {
        if (!complete(value)) {
            Default();
            if (complete(text()))
                selectSegment(2);
            return;
        }
        selectSegment(2);
        Default();
        return;
    }
    if (static_cast<int>(value.size()) - s[2].first < s[2].last - s[2].first)
        Default();
}

// ---- Keys and clicks ----

void CNumericEdit::normaliseForArrows(int start)
{
    if (m_nFormat == Date) {
        CString value = GetWindowText();
        util_ValidateDate(value, m_nDateFormat);
        SetWindowText(value);
        return;
    }
    std::string value = text();
    int segment = segmentAt(start);
    auto colon = value.find(':');
    if (segment == 0) {
        std::size_t width = m_nFormat == Timer ? 4 : 2;
        if (colon != std::string::npos && colon < width)
            value.insert(0, width - colon, '0');
    } else if (colon != std::string::npos) {
        auto next = value.find(':', colon + 1);
        if (segment == 1 && next != std::string::npos && next - colon == 2)
            value.insert(colon + 1, 1, '0');
        else if (segment == 2 && next != std::string::npos && value.size() - next == 2)
            value.insert(next + 1, 1, '0');
    }
    showText(value);
}

void CNumericEdit::OnKeyDown(UINT key, UINT, UINT)
{
    if (isReadOnly())
        return;
    bool segmented = m_nFormat == Date || m_nFormat == Time || m_nFormat == Timer;
    if (!segmented) {
        if (key == VK_INSERT || (key == VK_DELETE && ::GetKeyState(VK_SHIFT) < 0))
            return;
        Default();
        return;
    }
    if (key == VK_DELETE || key == VK_INSERT)
        return;
    if (key < VK_LEFT || key > VK_DOWN) {
        Default();
        return;
    }
    int start = 0;
    int end = 0;
    selection(start, end);
    normaliseForArrows(start);
    int current = segmentAt(start);
    int count = segmentCount();
    if (key == VK_RIGHT || key == VK_DOWN) {
        selectSegment((current + 1) % count);
        return;
    }
    selectSegment(start == end ? current : (current + count - 1) % count);
}

void CNumericEdit::OnLButtonUp(UINT, CPoint)
{
    if (!isReadOnly()) {
        if (m_nFormat == Date)
            AdjustDate();
        else if (m_nFormat == Time)
            AdjustHour();
        else if (m_nFormat == Timer)
            AdjustTimer();
        if (m_nFormat == Date || m_nFormat == Time || m_nFormat == Timer) {
            int start = 0;
            int end = 0;
            selection(start, end);
            auto s = segments();
            if (start < s[0].last)
                selectSegment(0);
            else if (start < s[1].last + 0 || (segmentCount() == 2 && start <= s[1].last))
                selectSegment(1);
            else if (segmentCount() == 3)
                selectSegment(2);
        }
    }
    Default();
}

void CNumericEdit::OnLButtonDown(UINT, CPoint) { CAlphaNumEdit::notifyButton(*this, RURO_WM_EDIT_LBUTTONDOWN); }
void CNumericEdit::OnLButtonDblClk(UINT, CPoint) { CAlphaNumEdit::notifyButton(*this, RURO_WM_EDIT_LBUTTONDBLCLK); }

UINT CNumericEdit::OnGetDlgCode(WPARAM key)
{
    if (key >= VK_LEFT && key <= VK_DOWN)
        return DLGC_WANTARROWS;
    return static_cast<UINT>(Default());
}

// ---- Normalising ----

void CNumericEdit::AdjustDate()
{
    int start = 0;
    int end = 0;
    selection(start, end);
    CString value = GetWindowText();
    util_ValidateDate(value, m_nDateFormat);
    SetWindowText(value);
    auto s = segments();
    if (start <= s[0].last)
        selectSegment(1);
    else if (start <= s[1].last)
        selectSegment(2);
}

void CNumericEdit::AdjustHour()
{
    int start = 0;
    int end = 0;
    selection(start, end);
    std::string value = text();
    auto colon = value.find(':');
    if (colon != std::string::npos && colon < 2)
        value.insert(0, 2 - colon, '0');
    if (m_nTimeFormat == kTimeHms) {
        if (value.size() > 4 && value[4] == ':')
            value.insert(3, 1, '0');
        if (!value.empty() && value.size() < 8)
            value.insert(value.size() - 1, 1, '0');
    } else if (!value.empty() && value.size() < 5) {
        value.insert(value.size() - 1, 1, '0');
    }
    showText(value);
    if (start <= 2)
        selectSegment(0);
    else if (start <= 5)
        selectSegment(1);
    else if (m_nTimeFormat == kTimeHms)
        selectSegment(2);
}

void CNumericEdit::AdjustTimer()
{
    int start = 0;
    int end = 0;
    selection(start, end);
    std::string value = text();
    auto colon = value.find(':');
    if (colon != std::string::npos && colon < 4)
        value.insert(0, 4 - colon, '0');
    if (value.size() > 6 && value[6] == ':')
        value.insert(5, 1, '0');
    if (!value.empty() && value.size() < 10)
        value.insert(value.size() - 1, 1, '0');
    showText(value);
    if (start <= 4)
        selectSegment(0);
    else if (start > 7)
        selectSegment(2);
    else
        selectSegment(1);
}

// ---- Focus ----

CString CNumericEdit::clampNumber(const CString& value)
{
    int check = m_nFormat == Integer ? CheckIntegerBounds(value) : CheckDecimalBounds(value);
    if (check < 0)
        return m_strMin;
    if (check > 0)
        return m_strMax;
    return value;
}

void CNumericEdit::prepareText()
{
    if (isReadOnly() || (m_bInKeypad && !m_bFirstFocus))
        return;
    m_bFirstFocus = FALSE;
    std::string value = text();
    auto fill = [&](std::size_t length, const std::string& fallback) {
        if (value.size() == length)
            return;
        value = m_strDefault.GetLength() == static_cast<int>(length) ? m_strDefault.str() : fallback;
    };
    auto clamp = [&](int check) {
        if (check < 0)
            value = m_strMin.str();
        else if (check > 0)
            value = m_strMax.str();
    };
    switch (m_nFormat) {
    case Integer:
    case Decimal: {
        CString number(value);
        if (number.IsEmpty() && !m_strDefault.IsEmpty())
            number = m_strDefault;
        number = clampNumber(number);
        if (!number.IsEmpty())
            number = m_nFormat == Integer ? FormatInteger(number) : FormatDecimal(number);
        showText(number.str());
        select(0, -1);
        return;
    }
    case Date: {
        static const char* const kPatterns[] = {"%Y/%m/%d", "%Y/%d/%m", "%m/%d/%Y", "%d/%m/%Y"};
        fill(10, localNow(kPatterns[std::min<UINT>(m_nDateFormat, 3)]));
        clamp(CheckDateBounds(CString(value)));
        showText(value);
        selectSegment(0);
        return;
    }
    case Time:
        fill(m_nTimeFormat == kTimeHm ? 5 : 8, localNow(m_nTimeFormat == kTimeHm ? "%H:%M" : "%H:%M:%S"));
        clamp(CheckHourBounds(CString(value)));
        showText(value);
        select(0, 2);
        return;
    case Timer:
        fill(10, "0000:00:00");
        clamp(CheckTimerBounds(CString(value)));
        showText(value);
        select(0, 4);
        return;
    default:
        return;
    }
}

int CNumericEdit::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    prepareText();
    return 0;
}

void CNumericEdit::OnSetFocus(CWnd*)
{
    Default();
    prepareText();
}

void CNumericEdit::OnKillFocus(CWnd*)
{
    if (!m_bInKeypad && !isReadOnly()) {
        CString value = GetWindowText();
        if (!value.IsEmpty()) {
            switch (m_nFormat) {
            case Integer: SetWindowText(FormatInteger(value)); break;
            case Decimal: SetWindowText(FormatDecimal(value)); break;
            case Date: AdjustDate(); break;
            case Time: AdjustHour(); break;
            case Timer: AdjustTimer(); break;
            default: break;
            }
        }
    }
    Default();
}
