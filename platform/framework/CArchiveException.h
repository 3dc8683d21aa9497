#pragma once
// An archive that could not go on: the MFC cause codes (endOfFile when a read runs past the data).

#include "platform/framework/CException.h"

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr);

    int m_cause = none;
    CString m_strFileName;
};
