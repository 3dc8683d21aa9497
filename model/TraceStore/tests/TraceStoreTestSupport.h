#pragma once
// What the TraceStore tests share: the server registered in the test registry, golden images
// as hex, and stream and error helpers.

#include "TestPropertyBag.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trace_store_test {

// The server's stream errors: a malformed image, and a version it does not read.
inline constexpr HRESULT kInvalidStreamFormat = hresultOf(0xC0040400);
inline constexpr HRESULT kInvalidStreamVersion = hresultOf(0xC0040401);

// The built server library, in DUVE_BIN_DIR.
std::string serverPath();
// A built shared library by its target name, in the same folder.
std::string libraryPath(const char* name);

// "00 01 ff": spaces and line breaks are ignored.
std::vector<BYTE> fromHex(std::string_view text);
std::string toHex(std::span<const BYTE> bytes);
// The bytes of a GUID in image order, as hex.
std::string hexOf(REFGUID guid);

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
    return object;
}

std::vector<BYTE> saveImage(IUnknown* object, BOOL clearDirty = FALSE);
HRESULT loadImage(IUnknown* object, std::span<const BYTE> image);
HRESULT isDirty(IUnknown* object);
Bstr bstr(const char16_t* text);

// The thread's error object, taken.
using ErrorRecord = com_testing::ThreadError;
inline ErrorRecord takeError()
{
    return com_testing::takeThreadError();
}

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

} // namespace trace_store_test
