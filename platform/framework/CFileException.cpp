#include "platform/framework/CFileException.h"

#include <cerrno>
#include <cstring>

namespace {

CString describe(int cause, LONG osError, LPCTSTR fileName)
{
    CString text;
    CString name = fileName ? fileName : "";
    if (osError != 0)
        text.Format("%s: %s", name, std::strerror(osError));
    else if (cause == CFileException::endOfFile)
        text.Format("%s: unexpected end of file", name);
    else if (cause != CFileException::none)
        text.Format("%s: file error %d", name, cause);
    return text;
}

} // namespace

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : CException(describe(cause, osError, fileName)), m_cause(cause), m_lOsError(osError),
      m_strFileName(fileName ? fileName : "")
{
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    case ETXTBSY:
    case EBUSY:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}
