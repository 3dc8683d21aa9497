#pragma once
// IStream over a file, opened by SHCreateStreamOnFileEx.
//
// With STGM_TRANSACTED every change goes to a working copy beside the file; Commit replaces the
// file with it in one rename, so a reader never sees a half-written file. Revert, or a Release
// without Commit, throws the working copy away and leaves the file as it was. Without
// STGM_TRANSACTED writes go straight into the file.

#include "platform/com/AtomicFile.h"
#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <memory>
#include <string>

class FileStream : public ObjectRoot, public IStream {
public:
    using Interfaces = InterfaceList<IStream, Entry<ISequentialStream, IStream>>;

    ~FileStream();

    // Opens the stream; the arguments are those of SHCreateStreamOnFileEx.
    HRESULT open(const std::string& path, DWORD mode, BOOL create);

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER newSize) override;
    HRESULT CopyTo(IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT Commit(DWORD flags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
    HRESULT Stat(STATSTG* stat, DWORD flags) override;
    HRESULT Clone(IStream** clone) override;

private:
    bool transacted() const { return m_mode & STGM_TRANSACTED; }
    bool writable() const { return (m_mode & 3) != STGM_READ; }
    HRESULT openDirect(BOOL create);
    HRESULT openTransacted(BOOL create);
    HRESULT makeWorkingCopy(bool empty);
    HRESULT ensureWorkingCopy();
    void discardWorkingCopy();
    ULONGLONG currentSize() const;

    std::string m_path;
    DWORD m_mode = 0;
    int m_fd = -1;                 // -1: no content yet (a transacted stream of a file that does not exist)
    std::unique_ptr<AtomicFile> m_workingCopy; // the uncommitted copy m_fd refers to; null when m_fd is the file itself
    ULONGLONG m_position = 0;
};

// The attributes are not used: files here have none of the Windows kind. A template stream is
// refused with E_INVALIDARG, as on Windows. Open failures answer the Win32 error as an HRESULT.
HRESULT SHCreateStreamOnFileEx(LPCOLESTR path, DWORD mode, DWORD attributes, BOOL create, IStream* templateStream,
    IStream** stream);
HRESULT SHCreateStreamOnFileW(LPCOLESTR path, DWORD mode, IStream** stream);
