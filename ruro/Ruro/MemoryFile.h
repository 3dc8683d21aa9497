#pragma once
// A file held in memory, for archives that keep an object's image without touching the disk.

#include "platform/framework/CFile.h"

#include <vector>

class MemoryFile : public CFile {
public:
    MemoryFile() = default;
    explicit MemoryFile(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) { }

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_bytes.size(); }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override { }
    void Close() override { }
    void Abort() override { }

    const std::vector<BYTE>& bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
    std::size_t m_position = 0;
};
