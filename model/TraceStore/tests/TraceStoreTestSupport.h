#pragma once
// What the TraceStore tests share: the server registered in the test registry, golden images
// as hex, and stream and error helpers.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/persistence/testing/PersistenceTesting.h"
#include "platform/persistence/testing/TestPropertyBag.h"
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

using persistence_testing::fromHex;
using persistence_testing::hexOf;
using persistence_testing::ImageBuilder;
using persistence_testing::isDirty;
using persistence_testing::libraryPath;
using persistence_testing::loadImage;
using persistence_testing::saveImage;
using persistence_testing::toHex;

// The built server library, in DUVE_BIN_DIR.
std::string serverPath();

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
    return object;
}

Bstr bstr(const char16_t* text);

// The thread's error object, taken.
using ErrorRecord = com_testing::ThreadError;
inline ErrorRecord takeError()
{
    return com_testing::takeThreadError();
}

} // namespace trace_store_test
