/*
 * Moves data between a CFile and its callers through one buffer, in a single direction fixed by
 * the mode. When storing, m_position is the end of the bytes waiting to be written; when loading,
 * the unread bytes lie between m_position and m_end. Calls for the wrong direction throw. A
 * storing archive should be closed explicitly, since only Close lets a failed last write reach the
 * caller.
 */
#include "platform/framework/CArchive.h"

#include "platform/com/AnsiCodePage.h"
#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

// The buffer has at least 128 bytes even for a zero or negative size. The count of exceptions in
// flight is kept for the destructor to compare.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_file(file), m_mode(mode), m_buffer(static_cast<std::size_t>(std::max(bufferSize, 128))),
      m_uncaughtAtStart(std::uncaught_exceptions())
{
    if (!m_file)
        throw CArchiveException(CArchiveException::genericException);
}

CArchive::~CArchive()
{
    // A higher count than at construction means that this archive is being unwound by a new
    // exception, and its half-finished data is not written. Comparing counts lets an archive
    // created during another unwinding still flush.
    if (m_closed || IsLoading() || (m_mode & bNoFlushOnDelete) || std::uncaught_exceptions() > m_uncaughtAtStart)
        return;
    try {
        Flush();
    } catch (const CException&) {
        // A destructor cannot report it; Close does.
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    requireLoading();
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        // The buffer is refilled only when it is used up. At the end of the file the loop stops
        // and the caller gets a short count.
        if (m_position == m_end && !fill())
            break;
        auto chunk = std::min<std::size_t>(count - done, m_end - m_position);
        std::memcpy(out + done, m_buffer.data() + m_position, chunk);
        m_position += chunk;
        done += static_cast<UINT>(chunk);
    }
    return done;
}

void CArchive::Write(const void* buffer, UINT count)
{
    requireStoring();
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        if (m_position == m_buffer.size())
            Flush();
        auto chunk = std::min<std::size_t>(count, m_buffer.size() - m_position);
        std::memcpy(m_buffer.data() + m_position, in, chunk);
        m_position += chunk;
        in += chunk;
        count -= static_cast<UINT>(chunk);
    }
}

void CArchive::Flush()
{
    if (IsLoading() || m_position == 0)
        return;
    auto count = static_cast<UINT>(m_position);
    // Reset before the write, so that bytes whose write throws are not sent again by a later
    // flush.
    m_position = 0;
    m_file->Write(m_buffer.data(), count);
}

void CArchive::Close()
{
    if (m_closed)
        return;
    // Set before the flush, so that the destructor does not try again when the flush throws.
    m_closed = true;
    Flush();
}

void CArchive::Abort()
{
    m_closed = true;
    m_position = 0;
    m_end = 0;
}

void CArchive::WriteString(LPCTSTR text)
{
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

bool CArchive::ReadString(CString& line)
{
    requireLoading();
    std::string text;
    // Tells a blank line, which returns true with empty text, from the end of the file, which
    // returns false.
    bool any = false;
    for (char ch = 0; Read(&ch, 1) == 1;) {
        any = true;
        if (ch == '\n')
            break;
        text += ch;
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    line = CString(std::move(text));
    return any;
}

// Writes the shortest form that holds the length: 5 is one byte, while 300 is 0xFF and then a
// word. In the word 0xFFFE marks wide text and 0xFFFF announces a longer length, so lengths from
// 0xFFFE on take the long form.
void CArchive::WriteStringLength(std::size_t length, bool wide)
{
    if (wide) {
        *this << static_cast<BYTE>(0xFF);
        *this << static_cast<WORD>(0xFFFE);
    }
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
        return;
    }
    *this << static_cast<BYTE>(0xFF);
    if (length < 0xFFFE) {
        *this << static_cast<WORD>(length);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (length > 0xFFFFFFFEu)
        throw CArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
    *this << static_cast<UINT>(length);
}

std::size_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    BYTE byteLength = 0;
    *this >> byteLength;
    if (byteLength < 0xFF)
        return byteLength;
    WORD wordLength = 0;
    *this >> wordLength;
    // The marker is not a length: the real one follows and starts again with its byte form.
    if (wordLength == 0xFFFE) {
        wide = true;
        *this >> byteLength;
        if (byteLength < 0xFF)
            return byteLength;
        *this >> wordLength;
    }
    if (wordLength < 0xFFFF)
        return wordLength;
    UINT longLength = 0;
    *this >> longLength;
    return longLength;
}

CArchive& CArchive::operator<<(const CString& text)
{
    auto wide = text.toUtf16();
    // Text that the code page can hold without loss is stored as single bytes; otherwise it is
    // stored as UTF-16, with the length counted in units and not in bytes.
    if (auto bytes = toAnsiCodePageExact(wide)) {
        WriteStringLength(bytes->size(), false);
        Write(bytes->data(), static_cast<UINT>(bytes->size()));
        return *this;
    }
    WriteStringLength(wide.size(), true);
    for (char16_t unit : wide)
        *this << static_cast<WORD>(unit);
    return *this;
}

CArchive& CArchive::operator>>(char& value)
{
    BYTE byte = 0;
    get(byte);
    value = static_cast<char>(byte);
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    BYTE byte = 0;
    get(byte);
    value = byte != 0;
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    bool wide = false;
    std::size_t length = ReadStringLength(wide);
    std::u16string units;
    // Read in chunks: a corrupt length must end in endOfFile, not in one huge allocation.
    constexpr std::size_t kChunk = 4096;
    std::vector<BYTE> chunk;
    for (std::size_t done = 0; done < length;) {
        auto count = std::min(kChunk, length - done);
        // A wide unit takes two bytes. A wide text of 5000 units is read as 8192 and then 1808
        // bytes.
        chunk.resize(wide ? count * 2 : count);
        readExactly(chunk.data(), static_cast<UINT>(chunk.size()));
        if (wide) {
            units += readUtf16(chunk);
        } else {
            units += fromAnsiCodePage(std::string_view(reinterpret_cast<const char*>(chunk.data()), count));
        }
        done += count;
    }
    text = CString(std::u16string_view(units));
    return *this;
}

// Turns the short count that Read returns at the end of the file into an exception, for values
// that must be complete.
void CArchive::readExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

bool CArchive::fill()
{
    m_position = 0;
    m_end = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    return m_end > 0;
}

void CArchive::requireLoading() const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly, m_file->GetFilePath());
}

void CArchive::requireStoring() const
{
    if (IsLoading())
        throw CArchiveException(CArchiveException::readOnly, m_file->GetFilePath());
}
