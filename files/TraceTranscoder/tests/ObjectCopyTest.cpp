#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/TraceTranscoder/ObjectCopy.h"
#include "files/TraceTranscoder/StreamCount.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

TEST(StreamCount, CountsWhatIsWrittenAndKeepsNothing)
{
    CStreamCount stream;
    const char bytes[600] {};
    EXPECT_EQ(stream.Write(bytes, 600, nullptr), S_OK);
    EXPECT_EQ(stream.Write(bytes, 400, nullptr), S_OK);
    EXPECT_EQ(stream.count(), 1000u);
    EXPECT_EQ(stream.AddRef(), 1u);
    EXPECT_EQ(stream.Release(), 1u);
}

TEST(StreamCount, AnswersOnlyForStreamAndUnknown)
{
    CStreamCount stream;
    struct Case {
        const char* what;
        IID iid;
        bool withOut;
        HRESULT expected;
    };
    const Case cases[] = {
        { "IStream", IID_IStream, true, S_OK },
        { "IUnknown", IID_IUnknown, true, S_OK },
        { "IPersistStream with an out pointer", uuidof<IPersistStream>(), true, E_NOINTERFACE },
        { "IPersistStream without one", uuidof<IPersistStream>(), false, E_NOINTERFACE },
        { "IStream without an out pointer", IID_IStream, false, E_POINTER },
    };
    for (const auto& c : cases) {
        void* out = nullptr;
        EXPECT_EQ(stream.QueryInterface(c.iid, c.withOut ? &out : nullptr), c.expected) << c.what;
    }
}

TEST(FileErrors, FileAccessCodesBecomeHResults)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        { 61440, 0x800300FD }, { 61441, 0x80030002 }, { 61445, 0x8007000D }, { 61461, 0x80030050 },
        { 61463, 0xC0040418 }, { 61475, 0xC0040424 }, { 61450, 0xC0040466 }, { 7, 0xC0040466 },
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(FileErrorToHResult(code), hresultOf(expected)) << code;
}

using ObjectCopyTest = ConverterTest;

TEST_F(ObjectCopyTest, SavingIntoTheCountingStreamClearsTheModifiedState)
{
    auto trace = buildTrace(1310e-9);
    ASSERT_EQ(isDirty(trace.get()), S_OK);
    clearModified(trace.get());
    EXPECT_EQ(isDirty(trace.get()), S_FALSE);
}

TEST_F(ObjectCopyTest, CopiesHoldTheSameValuesAndLeaveTheSourceAsItWas)
{
    auto fiber = buildFiber({ 1310e-9, 1550e-9 }, "F1");
    ASSERT_EQ(isDirty(fiber.get()), S_OK);
    auto fiberCopy = createObject<IFiber>(CLSID_Fiber);
    CopyFiber(fiber.get(), fiberCopy);
    EXPECT_EQ(imageOf(fiberCopy.get()), imageOf(fiber.get()));
    EXPECT_EQ(isDirty(fiber.get()), S_OK);

    auto trace = buildTrace(1550e-9);
    ComPtr<ITrace> traceCopy;
    CopyTrace(trace.get(), traceCopy);
    ASSERT_TRUE(traceCopy);
    EXPECT_EQ(imageOf(traceCopy.get()), imageOf(trace.get()));
}

} // namespace
