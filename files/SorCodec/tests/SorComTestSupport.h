#pragma once
// What the tests of the codec's objects share: a registry with the server registered in it, a
// scratch folder, creation by ProgID and the thread's error object.

#include "files/SorCodec/SorCodec.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/registry/tests/TemporaryRegistry.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sor_test {

using com_testing::ThreadError;
using com_testing::takeThreadError;

// A registry of its own with the SorCodec server registered, and a scratch folder.
class SorComTest : public TemporaryRegistry {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class I>
    ComPtr<I> create(const char16_t* progId)
    {
        CLSID clsid {};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << utf16ToUtf8(progId);
        ComPtr<I> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
        return object;
    }

    std::filesystem::path scratch(const std::string& name) const { return m_scratch / name; }
    static Bstr pathName(const std::filesystem::path& path) { return Bstr::fromUtf8(path.string()); }

    std::filesystem::path m_scratch;
};

std::string textOf(BSTR text);
Bstr bstr(const char* text);
SafeArrayValue u16Array(const std::vector<std::uint16_t>& values);
std::vector<std::uint16_t> samplesOf(IScaleFactor* factor);
std::vector<std::uint8_t> proprietaryBytesOf(ISpecialProprietary* special);

} // namespace sor_test
