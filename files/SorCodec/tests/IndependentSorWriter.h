#pragma once
// SOR files built byte by byte from the published SR-4731 layout, sharing no code with the codec,
// so that the codec's reader is checked against the format and not against its own writer.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LittleEndianBytes {
public:
    LittleEndianBytes& put(std::uint64_t value, int width);
    LittleEndianBytes& chars(std::string_view text, std::size_t width);
    LittleEndianBytes& cstr(std::string_view text);
    LittleEndianBytes& raw(const std::vector<std::uint8_t>& bytes);

    const std::vector<std::uint8_t>& data() const { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
};

class IndependentSorWriter {
public:
    explicit IndependentSorWriter(std::uint16_t revision) : m_revision(revision) { }

    // A writer already holding small valid GenParams, SupParams and FxdParams blocks.
    static IndependentSorWriter withRequiredBlocks(std::uint16_t revision);

    // Appends a block; in revision 2 its name header is put in front of the body.
    void add(std::string name, const LittleEndianBytes& body, std::uint16_t blockRevision = 0);
    // The Map, the blocks in order and a "Cksum" block carrying the CRC of everything before it.
    std::vector<std::uint8_t> bytes() const;

    std::uint16_t revision() const { return m_revision; }
    bool revision2() const { return m_revision >= 200; }

private:
    struct Block {
        std::string name;
        std::uint16_t revision;
        std::vector<std::uint8_t> bytes;
    };

    std::uint16_t m_revision;
    std::vector<Block> m_blocks;
};
