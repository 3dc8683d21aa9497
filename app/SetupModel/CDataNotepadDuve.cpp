/*
 * Turns the notepad's lines into a byte image and back, directly or through a file. The image is a
 * run of records, each with line number, byte length and text, closed by kEnd. Exclusion lists
 * name lines that are left out when writing and spared when clearing. Reading changes only the
 * lines found in the image, so the others keep their text unless they are cleared first.
 */
#include "app/SetupModel/CDataNotepadDuve.h"

#include "app/SetupModel/RecordIo.h"
#include "app/SetupModel/SetupPath.h"

#include <ctime>
#include <iterator>

namespace {

bool excluded(const SHORT* exclusions, int line)
{
    // A null list excludes nothing. Any other list must end with kEnd, or the loop runs past its
    // end.
    for (const SHORT* at = exclusions; at && *at != CDataNotepadDuve::kEnd; ++at) {
        if (*at == line)
            return true;
    }
    return false;
}

CString localTime(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
    // so an empty string is returned.
    return std::strftime(text, sizeof text, format, &local) ? CString(text) : CString();
}

} // namespace

std::vector<BYTE> CDataNotepadDuve::Image(const SHORT* exclusions) const
{
    RecordWriter out;
    for (int line = 0; line < kLineCount; ++line) {
        if (excluded(exclusions, line))
            continue;
        auto bytes = ToCodePage(m_lines[static_cast<std::size_t>(line)]);
        // The limit counts bytes after conversion to the code page, not characters of the line.
        if (bytes.size() > static_cast<std::size_t>(kLongestLine))
            bytes.resize(kLongestLine);
        out.i16(static_cast<SHORT>(line));
        out.i16(static_cast<SHORT>(bytes.size()));
        for (char byte : bytes)
            out.u8(static_cast<BYTE>(byte));
    }
    out.i16(kEnd);
    return out.bytes();
}

void CDataNotepadDuve::ReadImage(std::span<const BYTE> bytes)
{
    // Stays empty when the closing kEnd is reached. After a problem, the lines read before it keep
    // their new text.
    m_readProblem.clear();
    RecordReader in(bytes);
    in.enter("CDataNotepadDuve");
    try {
        for (;;) {
            const SHORT line = in.i16();
            if (line == kEnd)
                return;
            if (line < 0 || line >= kLineCount) {
                // The reader has already passed the two-byte number, so 2 is taken off to name
                // where it starts. A bad first number is reported at byte 0.
                m_readProblem = "line number " + std::to_string(line) + " at byte " + std::to_string(in.offset() - 2);
                return;
            }
            const SHORT length = in.i16();
            if (length < 0) {
                m_readProblem = "negative length at byte " + std::to_string(in.offset() - 2);
                return;
            }
            auto& text = m_lines[static_cast<std::size_t>(line)];
            // Emptied before the length is compared with the bytes left, so a line that is cut off
            // ends up empty and does not keep its old text.
            text.Empty();
            if (static_cast<std::size_t>(length) > in.left()) {
                m_readProblem
                    = "the file ends inside line " + std::to_string(line) + " at byte " + std::to_string(in.offset());
                return;
            }
            std::string raw(static_cast<std::size_t>(length), '\0');
            for (auto& byte : raw)
                byte = static_cast<char>(in.u8());
            // The bytes of an overlong text are consumed but not stored. The line stays empty and
            // the next record is still read from its proper place.
            if (length <= kLongestLine)
                text = FromCodePage(raw);
        }
    } catch (const RecordError& error) {
        // An image that stops without kEnd ends up here when the reader runs out of bytes.
        m_readProblem = error.what();
    }
}

BOOL CDataNotepadDuve::WriteTo(CFile& file, const SHORT* exclusions)
{
    const auto bytes = Image(exclusions);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return TRUE;
}

bool CDataNotepadDuve::SaveFile(LPCTSTR path, const SHORT* exclusions)
{
    const auto native = FileSystemPath(path);
    CFile file;
    if (!native || !file.Open(native->c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        WriteTo(file, exclusions);
        // Closed inside the try, so an error raised on closing also makes the save return false.
        file.Close();
    } catch (const CException&) {
        return false;
    }
    return true;
}

BOOL CDataNotepadDuve::ReadFrom(CFile& file)
{
    std::vector<BYTE> bytes;
    // LoadFile turns this exception into false. Trouble inside the image does not throw; it is
    // only noted in m_readProblem, and the load still returns true.
    if (!ReadRestWithin(file, bytes))
        throw CFileException(CFileException::invalidFile);
    ReadImage(bytes);
    return TRUE;
}

bool CDataNotepadDuve::LoadFile(LPCTSTR path)
{
    const auto native = FileSystemPath(path);
    CFile file;
    if (!native || !file.Open(native->c_str(), CFile::modeRead))
        return false;
    try {
        ReadFrom(file);
    } catch (const CException&) {
        return false;
    }
    return true;
}

void CDataNotepadDuve::ClearExcept(const SHORT* exclusions)
{
    for (int line = 0; line < kLineCount; ++line) {
        if (!excluded(exclusions, line))
            m_lines[static_cast<std::size_t>(line)].Empty();
    }
}

void CDataNotepadDuve::StampDateTime()
{
    // %x and %X write date and time in the form of the current C locale, so the stored text
    // depends on it.
    m_lines[TestDate] = localTime("%x");
    m_lines[TestTime] = localTime("%X");
}
