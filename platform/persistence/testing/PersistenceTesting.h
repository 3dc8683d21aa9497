#pragma once
// What the tests of the persistent data classes share: their server registered in the test
// registry, golden images as hex, image builders, and the stream and bag calls.

#include "platform/com/Interfaces.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace persistence_testing {

// The path of a built shared library by its target name.
std::string libraryPath(const char* name);

// "00 01 ff": spaces and line breaks are ignored.
std::vector<BYTE> fromHex(std::string_view text);
std::string toHex(std::span<const BYTE> bytes);
// The bytes of a GUID in image order, as hex.
std::string hexOf(REFGUID guid);

std::vector<BYTE> saveImage(IUnknown* object, BOOL clearDirty = FALSE);
HRESULT loadImage(IUnknown* object, std::span<const BYTE> image);
HRESULT isDirty(IUnknown* object);
HRESULT saveToBag(IUnknown* object, IPropertyBag* bag, BOOL clearDirty = FALSE);
HRESULT loadFromBag(IUnknown* object, IPropertyBag* bag);

// Little-endian pieces of hand-made images.
void appendDouble(std::vector<BYTE>& image, double value);
void appendU32(std::vector<BYTE>& image, DWORD value);
void putU32(std::vector<BYTE>& image, size_t offset, DWORD value);
double doubleAt(std::span<const BYTE> image, size_t offset);

// A little-endian image being put together for load tests.
class ImageBuilder {
public:
    ImageBuilder& header(REFCLSID clsid, DWORD version);
    ImageBuilder& u32(DWORD value);
    ImageBuilder& guid(REFGUID value);
    ImageBuilder& bytes(std::span<const BYTE> value);
    ImageBuilder& nullStrings(int count);
    std::vector<BYTE> take() { return std::move(m_bytes); }

private:
    std::vector<BYTE> m_bytes;
};

} // namespace persistence_testing
