/*
 * Turns a cause code and an optional file name into the message handed to CException, while the
 * exception keeps both in their raw form.
 */
#include "platform/framework/CArchiveException.h"

namespace {

CString describe(int cause, LPCTSTR fileName)
{
    static constexpr const char* kCauses[] = {"no error", "archive error", "storing into a loading archive",
        "unexpected end of file", "loading from a storing archive", "bad format", "unknown class",
        "unknown version"};
    CString text;
    // A cause outside 0 to 7 takes the text of genericException: 9 or -1 reads "archive error",
    // though m_cause keeps the number given.
    auto index = cause >= 0 && cause <= CArchiveException::badSchema ? cause : CArchiveException::genericException;
    text.Format("%s: %s", fileName ? fileName : "", kCauses[index]);
    return text;
}

} // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR fileName)
    : CException(describe(cause, fileName)), m_cause(cause), m_strFileName(fileName ? fileName : "")
{
}
