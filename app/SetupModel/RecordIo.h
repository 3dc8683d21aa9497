#pragma once
// The byte level of the setup record files: little-endian integers, IEEE doubles and the archive's
// counted texts, single-byte Windows-1252 on disk and UTF-8 in memory. Every read is checked
// against the bytes left; a failure names the record being read and the byte offset.

#include "platform/com/BoundedRead.h"
#include "platform/framework/CString.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Far above any setup file: a larger file is refused before it is read.
inline constexpr std::size_t kLargestSetupFile = kLargestSettingsFile;

// The bytes a file of the setup model has left, read through `source.Read(buffer, size)`; false
// when they are more than the largest setup file, so that a device that never ends is not read
// on for ever.
template <class Source>
bool ReadRestWithin(Source& source, std::vector<BYTE>& bytes)
{
    BYTE chunk[4096];
    for (UINT read = 0; (read = source.Read(chunk, sizeof chunk)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + read);
        if (bytes.size() > kLargestSetupFile)
            return false;
    }
    return true;
}

class RecordError : public std::runtime_error {
public:
    RecordError(std::string record, std::size_t offset, std::string reason);

    const std::string& record() const { return m_record; }
    std::size_t offset() const { return m_offset; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_record;
    std::size_t m_offset;
    std::string m_reason;
};

class RecordReader {
public:
    // `base`: where the bytes begin in their file, for the offsets the errors give.
    explicit RecordReader(std::span<const BYTE> bytes, std::size_t base = 0) : m_bytes(bytes), m_base(base) { }

    BYTE u8();
    WORD u16();
    SHORT i16() { return static_cast<SHORT>(u16()); }
    UINT u32();
    LONG i32() { return static_cast<LONG>(u32()); }
    double f64();
    CString text();
    // A count of entries of at least `entryBytes` each: refused when negative, above `most`, or
    // when the bytes left cannot hold that many.
    LONG count(std::size_t entryBytes, LONG most);

    std::size_t offset() const { return m_base + m_offset; }
    std::size_t left() const { return m_bytes.size() - m_offset; }

    // The record whose fields are being read, for the errors.
    void enter(const char* record) { m_records.push_back(record); }
    void leave() { m_records.pop_back(); }
    [[noreturn]] void fail(const std::string& reason) const;
    [[noreturn]] void failAt(std::size_t offset, const std::string& reason) const;

    // A nested part left bytes unread: whatever is read after it would come from a wrong place.
    void markShifted(std::string reason) { m_shift = std::move(reason); m_shiftOffset = offset(); }
    bool shifted() const { return !m_shift.empty(); }
    // A part whose length depends on what wrote it: the next part's version must be the one
    // expected, or the part held more than was read.
    void markUnsure(std::string reason) { m_unsure = std::move(reason); }
    std::string takeUnsure() { return std::exchange(m_unsure, {}); }

private:
    void take(void* out, std::size_t size);

    std::span<const BYTE> m_bytes;
    std::size_t m_base = 0;
    std::size_t m_offset = 0;
    std::vector<const char*> m_records;
    std::string m_shift;
    std::size_t m_shiftOffset = 0;
    std::string m_unsure;
};

class RecordWriter {
public:
    void u8(BYTE value) { put(&value, 1); }
    void u16(WORD value) { put(&value, 2); }
    void i16(SHORT value) { put(&value, 2); }
    void u32(UINT value) { put(&value, 4); }
    void i32(LONG value) { put(&value, 4); }
    void f64(double value) { put(&value, 8); }
    // Characters the code page lacks are written as '?', as the single-byte program stored them.
    void text(const CString& value);

    const std::vector<BYTE>& bytes() const { return m_bytes; }

private:
    void put(const void* data, std::size_t size);

    std::vector<BYTE> m_bytes;
};

// The archive text of a UTF-8 string, and back: the conversions at the file boundary.
std::string ToCodePage(const CString& text);
CString FromCodePage(std::string_view bytes);
