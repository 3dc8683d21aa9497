#pragma once
// A binary file with the MFC open modes. Failures throw CFileException, except Open, which
// reports through its optional exception record.
//
// Departures from Windows: a file opened with modeCreate (without modeNoTruncate) is written to a
// temporary file beside it that replaces the target only on Close, so that a failed save never
// leaves a half-written file where a good one was (AtomicFile); Abort, or destroying a file still
// open, drops it. The share modes are accepted and not enforced.

#include "platform/framework/CFileException.h"
#include "platform/framework/CObject.h"
#include "platform/com/AtomicFile.h"

#include <memory>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Throws CFileException when the file cannot be opened.
    CFile(LPCTSTR fileName, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual bool Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();

    bool IsOpen() const { return m_fd >= 0; }
    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;

    static void Remove(LPCTSTR fileName);
    static void Rename(LPCTSTR oldName, LPCTSTR newName);

private:
    [[noreturn]] void fail(int osError) const;
    void closeDescriptor();

    int m_fd = -1;
    CString m_path;
    std::unique_ptr<AtomicFile> m_replacement; // the temporary that replaces the target on Close
};
