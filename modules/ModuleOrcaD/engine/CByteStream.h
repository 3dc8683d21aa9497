#pragma once
// A bounded byte buffer in which calibration and identification images are built and parsed.
// Items are little-endian. Reads stop at the high-water mark of what was written (end), writes at
// the capacity; a transfer that does not fit copies nothing and raises STG_E_READFAULT or
// STG_E_MEDIUMFULL.

#include "platform/com/Types.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace module_orcad {

class CByteStream {
public:
    static constexpr ULONG kImageCapacity = 16384;

    explicit CByteStream(ULONG capacity = kImageCapacity);

    ULONG Capacity() const { return static_cast<ULONG>(m_data.size()); }
    ULONG Position() const { return m_position; }
    ULONG End() const { return m_end; }
    // The owner moves the position freely within the capacity; it never changes the end.
    void SetPosition(ULONG position);
    void SetEnd(ULONG end);
    const BYTE* Data() const { return m_data.data(); }
    BYTE* Data() { return m_data.data(); }
    // The written bytes, from 0 to the end.
    std::span<const BYTE> Written() const { return {m_data.data(), m_end}; }

    void Read(void* buffer, ULONG count);
    void Write(const void* buffer, ULONG count);
    BYTE ReadUInt8();
    USHORT ReadUInt16();
    ULONG ReadUInt32();
    double ReadDouble();
    void WriteUInt8(BYTE value) { Write(&value, 1); }
    void WriteUInt16(USHORT value) { Write(&value, 2); }
    void WriteUInt32(ULONG value) { Write(&value, 4); }
    void WriteDouble(double value) { Write(&value, 8); }
    // A length byte and that many characters; a text longer than 255 characters keeps its first 255.
    std::string ReadCountedText();
    void WriteCountedText(const std::string& text);

private:
    std::vector<BYTE> m_data;
    ULONG m_position = 0;
    ULONG m_end = 0;
};

// The CRC-32 of IEEE 802.3 (zlib's): 0xCBF43926 for "123456789".
ULONG Crc32Init();
ULONG Crc32Update(ULONG crc, const BYTE* bytes, ULONG count);
ULONG Crc32Final(ULONG crc);
ULONG Crc32(std::span<const BYTE> bytes);

} // namespace module_orcad
