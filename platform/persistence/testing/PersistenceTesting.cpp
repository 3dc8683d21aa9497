/*
 * Helpers for persistence tests: they save and load objects through memory streams or property
 * bags, and build, patch and print the byte images involved. Images are plain byte vectors, so a
 * test can compare a saved one with bytes it wrote by hand or feed an altered one back to an
 * object. Numbers and GUIDs are copied as they lie in memory, the same way the stream reader and
 * writer transfer them.
 */
#include "platform/persistence/testing/PersistenceTesting.h"

#include "platform/com/MemoryStream.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace persistence_testing {

std::string libraryPath(const char* name)
{
    return (duve::testing::binDir() / (std::string("lib") + name + ".so")).string();
}

std::vector<BYTE> fromHex(std::string_view text)
{
    std::vector<BYTE> bytes;
    std::string digits;
    // Separators are dropped, so "01 0a,ff" gives three bytes. The digits are paired across them,
    // and a prefix such as 0x would add a stray 0.
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() % 2)
        throw std::invalid_argument("odd number of hex digits");
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string toHex(std::span<const BYTE> bytes)
{
    std::string text;
    // Room for a space, two digits and the terminating NUL.
    char pair[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02x" : "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Shows memory order, not the usual GUID notation: on a little-endian machine a first group of
// 00020400 prints as "00 04 02 00".
std::string hexOf(REFGUID guid)
{
    BYTE bytes[16];
    std::memcpy(bytes, &guid, sizeof bytes);
    return toHex(bytes);
}

std::vector<BYTE> saveImage(IUnknown* object, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist) {
        ADD_FAILURE() << "not a persistent object";
        return {};
    }
    auto stream = createMemoryStream();
    // A failed expectation doesn't stop the helper, so the caller still receives whatever the
    // stream holds.
    EXPECT_EQ(persist->Save(stream, clearDirty), S_OK);
    return MemoryStream::bytesOf(stream).value_or(std::vector<BYTE>{});
}

HRESULT loadImage(IUnknown* object, std::span<const BYTE> image)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist)
        return E_NOINTERFACE;
    auto stream = createMemoryStream(image);
    return persist->Load(stream);
}

// E_NOINTERFACE keeps an object that can't be asked apart from a clean one, which answers S_FALSE.
HRESULT isDirty(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    return persist ? persist->IsDirty() : E_NOINTERFACE;
}

HRESULT saveToBag(IUnknown* object, IPropertyBag* bag, BOOL clearDirty)
{
    // The object must implement IPersistPropertyBag. The final TRUE asks for all properties,
    // including those still at their defaults.
    return comQuery<IPersistPropertyBag>(object)->Save(bag, clearDirty, TRUE);
}

HRESULT loadFromBag(IUnknown* object, IPropertyBag* bag)
{
    return comQuery<IPersistPropertyBag>(object)->Load(bag, nullptr);
}

void appendDouble(std::vector<BYTE>& image, double value)
{
    BYTE raw[8];
    std::memcpy(raw, &value, sizeof raw);
    image.insert(image.end(), raw, raw + sizeof raw);
}

void appendU32(std::vector<BYTE>& image, DWORD value)
{
    BYTE raw[4];
    std::memcpy(raw, &value, sizeof raw);
    image.insert(image.end(), raw, raw + sizeof raw);
}

// Overwrites four bytes in place and never grows the image, so offset + 4 must lie within it.
// Offset 16 is the version that follows the class identifier.
void putU32(std::vector<BYTE>& image, size_t offset, DWORD value)
{
    std::memcpy(image.data() + offset, &value, sizeof value);
}

double doubleAt(std::span<const BYTE> image, size_t offset)
{
    double value = 0.0;
    // Copied rather than cast because a field may start at an unaligned offset, such as 20, right
    // after the header.
    std::memcpy(&value, image.data() + offset, sizeof value);
    return value;
}

// Writes the 20 bytes StreamReader::readHeader takes: the identifier, then the version.
ImageBuilder& ImageBuilder::header(REFCLSID clsid, DWORD version)
{
    return guid(clsid).u32(version);
}

ImageBuilder& ImageBuilder::u32(DWORD value)
{
    BYTE raw[4];
    std::memcpy(raw, &value, sizeof raw);
    return bytes(raw);
}

ImageBuilder& ImageBuilder::guid(REFGUID value)
{
    BYTE raw[16];
    std::memcpy(raw, &value, sizeof raw);
    return bytes(raw);
}

ImageBuilder& ImageBuilder::bytes(std::span<const BYTE> value)
{
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    return *this;
}

// A null string is stored as a zero count alone, so three of them add 12 bytes.
ImageBuilder& ImageBuilder::nullStrings(int count)
{
    for (int i = 0; i < count; ++i)
        u32(0);
    return *this;
}

} // namespace persistence_testing
