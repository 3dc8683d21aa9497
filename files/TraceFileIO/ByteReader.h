#pragma once
// Bounded reads of the numbers of a file image. A read that does not lie wholly within the bytes
// answers 0 and marks the reader as overrun, so that a reader can tell a file cut short from one
// that is only unusual, and no read ever leaves the image.

#include <cstddef>
#include <cstdint>
#include <span>

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) { }

    std::size_t size() const { return m_bytes.size(); }
    bool overrun() const { return m_overrun; }

    // Reads at absolute offsets.
    std::uint8_t u8At(std::size_t offset);
    std::uint16_t u16At(std::size_t offset);   // little-endian
    std::uint16_t u16BeAt(std::size_t offset); // big-endian
    std::uint32_t u32At(std::size_t offset);
    float f32At(std::size_t offset);
    double f64At(std::size_t offset);
    // The bytes at offset, or an empty span (and an overrun) when they are not all there.
    std::span<const std::uint8_t> bytesAt(std::size_t offset, std::size_t count);
    bool has(std::size_t offset, std::size_t count) const;

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_overrun = false;
};

