/*
 * Gives each COM test its surroundings, a temporary registry, a scratch folder and an empty error
 * object, and turns COM strings and arrays into standard types and back.
 */
#include "files/SorCodec/tests/SorComTestSupport.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"

#include <cstdlib>

namespace sor_test {

void SorComTest::SetUp()
{
    TemporaryRegistry::SetUp();
    // Has to follow the base set-up, so that the server is registered in the temporary registry.
    duve::testing::registerBuiltServers({"SorCodec"});
    m_scratch = duve::testing::makeScratchFolder("sor-com");
    // An error left on this thread by an earlier test could otherwise be taken for this one's.
    SetErrorInfo(0, nullptr);
}

void SorComTest::TearDown()
{
    // With an error code remove_all does not throw on a file it cannot delete, so the registry is
    // still torn down.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
    SetErrorInfo(0, nullptr);
    TemporaryRegistry::TearDown();
}

std::string textOf(BSTR text)
{
    return toUtf8(text);
}

Bstr bstr(const char* text)
{
    return Bstr::fromUtf8(text);
}

SafeArrayValue u16Array(const std::vector<std::uint16_t>& values)
{
    return SafeArrayValue::fromSpan(std::span<const std::uint16_t>(values));
}

std::vector<std::uint16_t> samplesOf(IScaleFactor* factor)
{
    SafeArrayValue samples;
    EXPECT_EQ(factor->get_Samples(samples.put()), S_OK);
    // An array that does not convert yields an empty vector.
    return samples.toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>());
}

std::vector<std::uint8_t> proprietaryBytesOf(ISpecialProprietary* special)
{
    SafeArrayValue bytes;
    EXPECT_EQ(special->get_ProprietaryBlock(bytes.put()), S_OK);
    return bytes.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
}

} // namespace sor_test
