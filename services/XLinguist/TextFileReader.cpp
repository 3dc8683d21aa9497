/*
 * Turns the bytes of a text file into UTF-16 lines. readTextLines loads the whole file in binary,
 * decodeText settles the encoding, and only then is the text cut, so terminators are matched as
 * characters and not as bytes. System failures while reading leave through throwSystemError as a
 * ComError, whereas FileExists answers false for them. No state is kept between calls.
 */
#include "services/XLinguist/TextFileReader.h"

#include "platform/com/AnsiCodePage.h"
#include "platform/com/ComError.h"
#include "platform/com/LittleEndian.h"
#include "platform/com/Utf8.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xlinguist {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

std::u16string fromUtf16Le(std::string_view bytes)
{
    return readUtf16({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

[[noreturn]] void throwSystemError(int error)
{
    throwError(nullptr, HRESULT_FROM_WIN32(WindowsErrorOf(error, ERROR_READ_FAULT)));
}

} // namespace

bool FileExists(std::u16string_view name)
{
    if (name.empty())
        return false;
    const int fd = ::open(utf16ToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Opening a folder read-only succeeds, so the type of the open descriptor has to be checked as
    // well.
    const bool isFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return isFile;
}

std::u16string decodeText(std::string_view bytes)
{
    // The marks go first: FF FE is not valid UTF-8 and would end in the code page, and a UTF-8
    // mark is itself valid UTF-8 and would stay at the start of the first line.
    if (bytes.starts_with(kUtf16LeMark))
        return fromUtf16Le(bytes.substr(kUtf16LeMark.size()));
    if (bytes.starts_with(kUtf8Mark))
        return utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
    if (auto text = utf8ToUtf16Strict(bytes))
        return std::move(*text);
    return fromAnsiCodePage(bytes);
}

std::vector<std::u16string> readTextLines(std::u16string_view name)
{
    // Cleared so that a failed open does not report the code of some earlier call.
    errno = 0;
    std::ifstream file(utf16ToUtf8(name), std::ios::binary);
    if (!file)
        throwSystemError(errno);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throwSystemError(EIO);
    const std::u16string text = decodeText(bytes);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // In "a\r\nb" the CR is at 1 and the next line starts at 3. A CR as the last character
        // compares unequal, because only one character is left, and is stepped over alone.
        start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace xlinguist
