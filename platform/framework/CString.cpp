/*
 * Carries out the string operations on one std::string, counting in bytes. Positions and counts
 * that may be out of range go through clampIndex, while the searches return -1 for a bad start or
 * no match. Case changes and default trimming know ASCII characters only, so bytes of multi-byte
 * UTF-8 characters pass through them unaltered. Editing methods change the text in place; Left,
 * Mid, Right, the Span pair and Tokenize return copies. Direct writing goes through GetBuffer,
 * then ReleaseBuffer to settle the length.
 */
#include "platform/framework/CString.h"

#include "platform/resources/ResourceApi.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Bytes of 0x80 and above fall outside both ranges, so UTF-8 sequences stay whole whatever the
// locale.
char lowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
char upperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }

// Keeps a position or count within 0..size, because substr, insert and erase throw for a position
// past the end. With size 3, -2 gives 0 and 10 gives 3.
std::size_t clampIndex(int index, std::size_t size)
{
    // Must come before the cast: a negative int would turn into a huge unsigned value and clamp to
    // the end instead of the start.
    if (index < 0)
        return 0;
    return std::min(static_cast<std::size_t>(index), size);
}

} // namespace

BSTR CString::AllocSysString() const
{
    auto wide = toUtf16();
    // The caller owns the result and frees it with SysFreeString.
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

int CString::Compare(LPCTSTR other) const
{
    int result = m_text.compare(other ? other : "");
    // Reduces the result to -1, 0 or 1, since std::string::compare promises only a sign.
    return (result > 0) - (result < 0);
}

int CString::CompareNoCase(LPCTSTR other) const
{
    std::string_view b = other ? other : "";
    std::size_t count = std::min(m_text.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Compared as unsigned so that non-ASCII bytes sort after ASCII, the same order Compare
        // gives.
        auto x = static_cast<unsigned char>(lowerAscii(m_text[i]));
        auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // The common part is equal here, so the shorter text sorts first: "ab" against "ABC" gives -1.
    if (m_text.size() == b.size())
        return 0;
    return m_text.size() < b.size() ? -1 : 1;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCTSTR other)
{
    if (other)
        m_text += other;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString CString::Left(int count) const { return CString(m_text.substr(0, clampIndex(count, m_text.size()))); }

CString CString::Mid(int first) const { return CString(m_text.substr(clampIndex(first, m_text.size()))); }

CString CString::Mid(int first, int count) const
{
    auto start = clampIndex(first, m_text.size());
    // The count is limited to what remains after start; the subtraction cannot wrap because start
    // is at most the size. Mid(3, 10) on "hello" gives start 3, count 2 and "lo".
    return CString(m_text.substr(start, clampIndex(count, m_text.size() - start)));
}

CString CString::Right(int count) const
{
    auto length = clampIndex(count, m_text.size());
    return CString(m_text.substr(m_text.size() - length));
}

CString CString::SpanIncluding(LPCTSTR charSet) const
{
    // When every byte is in the set, end is npos and substr returns the whole text.
    auto end = m_text.find_first_not_of(charSet ? charSet : "");
    return CString(m_text.substr(0, end));
}

CString CString::SpanExcluding(LPCTSTR charSet) const
{
    // With no byte of the set present, which includes a null or empty set, the whole text is
    // returned.
    auto end = m_text.find_first_of(charSet ? charSet : "");
    return CString(m_text.substr(0, end));
}

// The caller sets start to 0 and calls again until start is -1. Runs of delimiters are skipped, so
// no empty token is returned before the end. For "a,,b" split at ",", the calls give "a" with
// start 2, "b" with start 5, then an empty string with start -1.
CString CString::Tokenize(LPCTSTR delimiters, int& start) const
{
    std::string_view set = delimiters ? delimiters : "";
    if (start < 0 || static_cast<std::size_t>(start) >= m_text.size()) {
        start = -1;
        return {};
    }
    auto first = m_text.find_first_not_of(set, static_cast<std::size_t>(start));
    if (first == std::string::npos) {
        start = -1;
        return {};
    }
    auto last = m_text.find_first_of(set, first);
    if (last == std::string::npos)
        last = m_text.size();
    // Steps over the delimiter. After a last token that reaches the end, start becomes size + 1,
    // not -1, so the caller still accepts that token and the next call reports the end.
    start = static_cast<int>(std::min(last + 1, m_text.size() + 1));
    return CString(m_text.substr(first, last - first));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) > m_text.size())
        return -1;
    auto found = m_text.find(ch, static_cast<std::size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCTSTR text, int start) const
{
    // A start equal to the length is allowed: an empty text matches there, while a null text is
    // never found.
    if (!text || start < 0 || static_cast<std::size_t>(start) > m_text.size())
        return -1;
    auto found = m_text.find(text, static_cast<std::size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char ch) const
{
    auto found = m_text.rfind(ch);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::FindOneOf(LPCTSTR charSet) const
{
    // The set is matched byte by byte, so a multi-byte character in it counts as separate bytes.
    auto found = m_text.find_first_of(charSet ? charSet : "");
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Replace(char oldChar, char newChar)
{
    int count = 0;
    for (char& ch : m_text) {
        if (ch != oldChar)
            continue;
        ch = newChar;
        ++count;
    }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    std::string_view from = oldText ? oldText : "";
    std::string_view to = newText ? newText : "";
    // An empty search text would match at the same position for ever, and the loop below would not
    // end.
    if (from.empty())
        return 0;
    int count = 0;
    std::string result;
    std::size_t position = 0;
    // Searches the unchanged m_text and builds the result aside, so inserted text is not searched
    // again: replacing "a" with "aa" in "aa" gives "aaaa" and 2. Arguments that point into this
    // string also stay valid until the loop ends.
    for (auto found = m_text.find(from); found != std::string::npos; found = m_text.find(from, position)) {
        result.append(m_text, position, found - position);
        result += to;
        position = found + from.size();
        ++count;
    }
    result.append(m_text, position);
    m_text = std::move(result);
    return count;
}

int CString::Remove(char ch)
{
    auto before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, char ch)
{
    m_text.insert(clampIndex(index, m_text.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    // A negative index inserts at the front and one past the end appends; null text changes
    // nothing.
    if (text)
        m_text.insert(clampIndex(index, m_text.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    auto start = clampIndex(index, m_text.size());
    // A negative count removes nothing. Delete(1, 10) on "abc" removes 2 bytes and returns 1.
    m_text.erase(start, clampIndex(count, m_text.size() - start));
    return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft()
{
    auto first = std::find_if_not(m_text.begin(), m_text.end(), isSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR targets)
{
    // If only target bytes are present the search gives npos, and erase then clears the text.
    m_text.erase(0, m_text.find_first_not_of(targets ? targets : ""));
    return *this;
}

CString& CString::TrimRight()
{
    auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), isSpace);
    // base() is the position just after the last byte kept; for text that is all white space it is
    // begin(), so everything goes.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(LPCTSTR targets)
{
    auto last = m_text.find_last_not_of(targets ? targets : "");
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), upperAscii);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), lowerAscii);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

bool CString::LoadString(UINT id)
{
    HINSTANCE module = AfxFindStringResourceHandle(id);
    const WCHAR* text = nullptr;
    // A buffer size of 0 makes LoadStringW store a pointer to the resource itself instead of
    // copying. That text need not end in a NUL, so the returned length must be used below.
    int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return false;
    m_text = utf16ToUtf8(std::u16string_view(text, static_cast<std::size_t>(length)));
    return true;
}

LPTSTR CString::GetBuffer(int minLength)
{
    // Only grows, and the added bytes are NUL. GetLength counts them until ReleaseBuffer cuts the
    // text back.
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength));
    return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    // Can only shorten. After GetBuffer(10) on "abc" and a write of "hello" with its NUL, the
    // length goes from 10 to 5.
    m_text.resize(std::min(static_cast<std::size_t>(newLength), m_text.size()));
}
