/*
 * Builds complete SOR images for tests from raw little-endian fields. LittleEndianBytes collects
 * the fields of a body, add() stores each body as a named block, and bytes() puts the Map in front
 * and the checksum behind. The revision given at construction decides which fields and name
 * headers appear, so bodies passed to add() must be laid out for that same revision.
 */
#include "files/SorCodec/tests/IndependentSorWriter.h"

namespace {

// CRC-16/CCITT-FALSE, bit by bit.
std::uint16_t ccittFalse(const std::vector<std::uint8_t>& bytes)
{
    // Held in an unsigned wider than 16 bits, hence the mask after each shift. The nine characters
    // "123456789" give 0x29B1.
    unsigned crc = 0xFFFF;
    for (auto byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            // Message bits enter from the highest down; the polynomial is applied when the bit
            // leaving the register differs from the message bit.
            const bool top = ((crc >> 15) ^ (byte >> bit)) & 1;
            crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
        }
    }
    return static_cast<std::uint16_t>(crc);
}

} // namespace

LittleEndianBytes& LittleEndianBytes::put(std::uint64_t value, int width)
{
    // put(1310, 2) appends 1E 05. Width may be at most 8, since a shift by 64 or more is
    // undefined.
    for (int i = 0; i < width; ++i)
        m_data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

LittleEndianBytes& LittleEndianBytes::chars(std::string_view text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        m_data.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    return *this;
}

LittleEndianBytes& LittleEndianBytes::cstr(std::string_view text)
{
    m_data.insert(m_data.end(), text.begin(), text.end());
    m_data.push_back(0);
    return *this;
}

LittleEndianBytes& LittleEndianBytes::raw(const std::vector<std::uint8_t>& bytes)
{
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    return *this;
}

IndependentSorWriter IndependentSorWriter::withRequiredBlocks(std::uint16_t revision)
{
    IndependentSorWriter writer(revision);
    const bool v2 = writer.revision2();

    LittleEndianBytes gen;
    gen.chars("EN", 2).cstr("C").cstr("F");
    if (v2)
        gen.put(652, 2);
    gen.put(1310, 2).cstr("A").cstr("B").cstr("").chars("BC", 2).put(0, 4);
    if (v2)
        gen.put(0, 4);
    gen.cstr("OP").cstr("");
    writer.add("GenParams", gen);

    LittleEndianBytes sup;
    sup.cstr("S").cstr("M").cstr("MS").cstr("O").cstr("OS").cstr("1.0").cstr("");
    writer.add("SupParams", sup);

    LittleEndianBytes fxd;
    fxd.put(1150538471, 4).chars("mt", 2).put(1310, 2).put(0, 4);
    if (v2)
        fxd.put(0, 4);
    // One pulse width: its count, then width 100, spacing 250000 and 4 points, 10 bytes for the
    // entry.
    fxd.put(1, 2).put(100, 2).put(250000, 4).put(4, 4).put(146770, 4).put(770, 2).put(6656, 4);
    if (v2)
        fxd.put(150, 2);
    fxd.put(400000, 4);
    if (v2)
        fxd.put(0, 4);
    fxd.put(0, 4).put(65535, 2).put(1000, 2).put(0, 2).put(50, 2).put(65000, 2).put(6000, 2);
    if (v2)
        fxd.chars("ST", 2).put(0, 8).put(0, 8);
    writer.add("FxdParams", fxd);
    return writer;
}

void IndependentSorWriter::add(std::string name, const LittleEndianBytes& body, std::uint16_t blockRevision)
{
    LittleEndianBytes block;
    if (revision2())
        block.cstr(name);
    block.raw(body.data());
    // A blockRevision of 0 stands for the revision of the file.
    m_blocks.push_back({ std::move(name), blockRevision ? blockRevision : m_revision, block.data() });
}

std::vector<std::uint8_t> IndependentSorWriter::bytes() const
{
    auto blocks = m_blocks;
    // Works on a copy, so bytes() can be called again. The two zero bytes hold the place of the
    // CRC, and width 6 takes in the NUL after "Cksum".
    blocks.push_back({ "Cksum", m_revision, LittleEndianBytes().chars(revision2() ? "Cksum" : "", revision2() ? 6 : 0).put(0, 2).data() });

    // Fixed part first, then name, NUL, revision and size for each block. Revision 1 with the
    // three required blocks gives 8 + 3 * 16 + 12 = 68, revision 2 gives 72.
    std::size_t mapSize = (revision2() ? 4 : 0) + 2 + 4 + 2;
    for (const auto& b : blocks)
        mapSize += b.name.size() + 1 + 2 + 4;

    LittleEndianBytes file;
    if (revision2())
        file.cstr("Map");
    // The count includes the Map itself, hence the + 1.
    file.put(m_revision, 2).put(mapSize, 4).put(blocks.size() + 1, 2);
    for (const auto& b : blocks)
        file.cstr(b.name).put(b.revision, 2).put(b.bytes.size(), 4);
    for (const auto& b : blocks)
        file.raw(b.bytes);

    auto out = file.data();
    // The CRC covers everything except its own two bytes, which works only while the checksum is
    // the last block.
    const auto crc = ccittFalse({ out.begin(), out.end() - 2 });
    out[out.size() - 2] = static_cast<std::uint8_t>(crc);
    out[out.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return out;
}
