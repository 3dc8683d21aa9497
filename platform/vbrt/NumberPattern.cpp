/*
 * Breaks a number pattern into a flat list of tokens once, then writes magnitudes through that
 * list. Construction has a fixed order: read fills the tokens and notes the commas,
 * interpretCommas turns these into grouping or scaling, and the constructor then finds the point
 * and the exponent and counts the places. apply scales and rounds the digits first, then joins the
 * integer, fraction and exponent texts, which walk neighbouring ranges of the same tokens.
 * Applying changes no member, so one pattern serves many magnitudes.
 */
#include "platform/vbrt/NumberPattern.h"

#include <algorithm>

namespace vb {

namespace {

bool isPlaceholder(char16_t c) { return c == u'0' || c == u'#'; }

std::u16string widened(const std::string& digits) { return std::u16string(digits.begin(), digits.end()); }

} // namespace

NumberPattern::NumberPattern(std::u16string_view section)
{
    read(section);
    // The token count stands for "not found" in both indexes. Only the first exponent and the
    // first point ahead of it count. "#,##0.00" gives seven tokens, m_point 4, m_exponent 7, four
    // integer places and two fraction places.
    m_point = m_tokens.size();
    m_exponent = m_tokens.size();
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        if (m_tokens[i].kind == Kind::Exponent && m_exponent == m_tokens.size())
            m_exponent = i;
        if (m_tokens[i].kind == Kind::Point && m_point == m_tokens.size() && i < m_exponent)
            m_point = i;
    }
    // Without a point the integer part runs up to the exponent.
    if (m_point > m_exponent)
        m_point = m_exponent;
    for (size_t i = 0; i < m_exponent; ++i) {
        const bool placeholder = m_tokens[i].kind == Kind::Digit || m_tokens[i].kind == Kind::Zero;
        if (placeholder)
            ++(i < m_point ? m_integerPlaces : m_fractionPlaces);
    }
}

void NumberPattern::read(std::u16string_view section)
{
    std::vector<size_t> commas; // token indexes the commas stood before
    for (size_t i = 0; i < section.size(); ++i) {
        const char16_t c = section[i];
        if (c == u'"') {
            const size_t end = section.find(u'"', i + 1);
            const size_t stop = end == std::u16string_view::npos ? section.size() : end;
            m_tokens.push_back({Kind::Literal, std::u16string(section.substr(i + 1, stop - i - 1))});
            // Leaves i on the closing quote, which the loop's ++i then passes. An unclosed quote
            // takes the rest of the section.
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                m_tokens.push_back({Kind::Literal, std::u16string(1, section[++i])});
        } else if (isPlaceholder(c)) {
            m_tokens.push_back({c == u'0' ? Kind::Zero : Kind::Digit, {}});
        } else if (c == u'.') {
            m_tokens.push_back({Kind::Point, {}});
        } else if (c == u',') {
            // A comma makes no token. Its place is kept as the index of the token that will
            // follow, because its meaning depends on tokens not read yet.
            commas.push_back(m_tokens.size());
        } else if (c == u'%') {
            ++m_percent;
            m_tokens.push_back({Kind::Literal, u"%"});
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            // The token text holds the letter, the sign and the placeholders in that order;
            // exponentText reads them by index.
            std::u16string exponent{c, section[i + 1]};
            ++i;
            while (i + 1 < section.size() && isPlaceholder(section[i + 1]))
                exponent.push_back(section[++i]);
            m_tokens.push_back({Kind::Exponent, exponent});
        } else {
            m_tokens.push_back({Kind::Literal, std::u16string(1, c)});
        }
    }
    interpretCommas(commas);
}

// A comma with digit placeholders on both sides groups thousands; commas right after the last
// integer placeholder (before the point or the end) divide by a thousand each.
void NumberPattern::interpretCommas(std::vector<size_t>& commas)
{
    auto placeholderAt = [&](size_t index) {
        return index < m_tokens.size() && (m_tokens[index].kind == Kind::Digit || m_tokens[index].kind == Kind::Zero);
    };
    auto pointOrEndAt = [&](size_t index) {
        return index >= m_tokens.size() || m_tokens[index].kind == Kind::Point || m_tokens[index].kind == Kind::Exponent ||
               m_tokens[index].kind == Kind::Literal;
    };
    size_t firstPoint = m_tokens.size();
    for (size_t i = 0; i < m_tokens.size() && firstPoint == m_tokens.size(); ++i) {
        if (m_tokens[i].kind == Kind::Point)
            firstPoint = i;
    }
    for (size_t before : commas) {
        // In "#,##0,," the commas are noted at 1, 4 and 4: the first sets m_grouping, the other
        // two raise m_scale to 2, so 1234567890 is written "1,235". A comma at the start, after
        // the point or behind a literal does nothing.
        if (before == 0 || before > firstPoint || !placeholderAt(before - 1))
            continue;
        if (placeholderAt(before))
            m_grouping = true;
        else if (pointOrEndAt(before))
            ++m_scale;
    }
}

std::u16string NumberPattern::integerText(const DecimalDigits& digits, const NumberLocale& locale, size_t end) const
{
    // Placeholders from the first "0" on write at least a digit each.
    int required = 0;
    bool counting = false;
    size_t first = end;
    for (size_t i = 0; i < end; ++i) {
        const Kind kind = m_tokens[i].kind;
        if (kind != Kind::Zero && kind != Kind::Digit)
            continue;
        first = std::min(first, i);
        counting = counting || kind == Kind::Zero;
        // "#0#" requires two digits, so 5 is written "05".
        required += counting ? 1 : 0;
    }
    std::string number = digits.integerDigits();
    if (static_cast<int>(number.size()) < required)
        number.insert(0, static_cast<size_t>(required) - number.size(), '0');

    // Right to left: each placeholder takes one digit, the first takes all that remain.
    std::u16string text;
    size_t written = 0;
    size_t remaining = number.size();
    auto put = [&](char digit) {
        // Counts digits written, not characters, so literals in between do not shift the groups.
        if (m_grouping && written > 0 && written % 3 == 0 && locale.m_thousands)
            text.insert(text.begin(), locale.m_thousands);
        text.insert(text.begin(), static_cast<char16_t>(digit));
        ++written;
    };
    // Going backwards keeps literals at their distance from the end: "000-0000" writes 5551234 as
    // "555-1234" and 15551234 as "1555-1234", the extra digit falling to the first placeholder.
    for (size_t i = end; i-- > 0;) {
        const Token& token = m_tokens[i];
        if (token.kind == Kind::Literal) {
            text.insert(0, token.text);
        } else if (token.kind == Kind::Zero || token.kind == Kind::Digit) {
            const size_t take = i == first ? remaining : std::min<size_t>(remaining, 1);
            for (size_t k = 0; k < take; ++k)
                put(number[--remaining]);
        }
    }
    return text;
}

std::u16string NumberPattern::fractionText(const DecimalDigits& digits, const NumberLocale& locale, size_t begin, size_t end) const
{
    const std::string fraction = digits.fractionDigits(m_fractionPlaces);
    // Trailing "#" places drop their zeros.
    size_t keep = fraction.size();
    // Walks tokens and digits back together until a "0" place or a nonzero digit: under "0.0##",
    // 1.5 keeps one fraction digit and gives "1.5".
    for (size_t i = end; i-- > begin && keep > 0;) {
        const Kind kind = m_tokens[i].kind;
        if (kind == Kind::Zero)
            break;
        if (kind == Kind::Digit) {
            if (fraction[keep - 1] != '0')
                break;
            --keep;
        }
    }
    std::u16string text;
    size_t place = 0;
    for (size_t i = begin; i < end; ++i) {
        const Token& token = m_tokens[i];
        // The point is written even when no digit is kept, so "0.##" writes 2 as "2.".
        if (token.kind == Kind::Point)
            text.push_back(locale.m_decimal);
        else if (token.kind == Kind::Literal)
            text += token.text;
        else if (token.kind == Kind::Zero || token.kind == Kind::Digit) {
            if (place < keep)
                text.push_back(static_cast<char16_t>(fraction[place]));
            ++place;
        }
    }
    return text;
}

std::u16string NumberPattern::exponentText(int exponent, const Token& token) const
{
    std::u16string text(1, token.text[0]);
    if (exponent < 0)
        text.push_back(u'-');
    else if (token.text[1] == u'+')
        text.push_back(u'+');
    // Only "0" places pad: 3 becomes "E+03" under "E+00" but "E+3" under "E+##".
    const size_t zeros = static_cast<size_t>(std::count(token.text.begin() + 2, token.text.end(), u'0'));
    std::string number = std::to_string(exponent < 0 ? -exponent : exponent);
    if (number.size() < zeros)
        number.insert(0, zeros - number.size(), '0');
    return text + widened(number);
}

std::u16string NumberPattern::apply(double magnitude, const NumberLocale& locale, bool& zero) const
{
    DecimalDigits digits = DecimalDigits::of(magnitude);
    // Scaling comes before rounding, so the places apply to the number as shown: 0.125 under
    // "0.0%" becomes 12.5 and gives "12.5%".
    digits.scaleByPowerOfTen(2 * m_percent - 3 * m_scale);
    const bool scientific = m_exponent < m_tokens.size();
    int exponent = 0;
    if (scientific) {
        const int integerPlaces = std::max(m_integerPlaces, 1);
        digits.roundToSignificant(integerPlaces + m_fractionPlaces, DecimalDigits::Tie::AwayFromZero);
        // 12345 under "0.00E+00" rounds to 12300, takes exponent 4 and is written "1.23E+04".
        // Rounding has to come first, because a carry, as from 9.996 to 10.0, moves the point and
        // with it the exponent. Zero keeps exponent 0.
        if (!digits.zero()) {
            exponent = digits.point() - integerPlaces;
            digits.scaleByPowerOfTen(-exponent);
        }
    } else {
        digits.roundAt(m_fractionPlaces, DecimalDigits::Tie::AwayFromZero);
    }
    zero = digits.zero();
    std::u16string text = integerText(digits, locale, m_point);
    text += fractionText(digits, locale, m_point, m_exponent);
    if (scientific) {
        text += exponentText(exponent, m_tokens[m_exponent]);
        // Placeholders after the exponent hold no text, so only literals show here.
        for (size_t i = m_exponent + 1; i < m_tokens.size(); ++i)
            text += m_tokens[i].text;
    }
    return text;
}

} // namespace vb
