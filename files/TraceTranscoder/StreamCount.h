#pragma once

#include "platform/com/Interfaces.h"

#include <cstdint>

// A stream that keeps nothing and only counts the bytes written into it. Saving an object into
// it with fClearDirty clears the object's modified state at the cost of one save pass and no
// memory. It is not reference counted: it lives on the stack of the routine that uses it.
class CStreamCount final : public IStream {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER) override { return S_OK; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return S_OK; }
    HRESULT Stat(STATSTG* stat, DWORD flags) override;
    HRESULT Clone(IStream** clone) override;

    std::uint64_t count() const { return m_count; }

private:
    std::uint64_t m_count = 0;
};

namespace transcoder {

// Clears the modified state of a data object and of everything it holds; an object without
// IPersistStreamInit is left as it is. A failing save is raised.
void clearModified(IUnknown* object);

} // namespace transcoder
