#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/TraceTranscoder/LoadCorrections.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

using LoadCorrectionsTest = ConverterTest;

void setInstrumentVersion(ITrace* trace, const char16_t* text)
{
    put(get(trace, &ITrace::get_SoftwareContext).get(), &ISoftwareContext::put_InstrumentVersion, Bstr(text));
}

ComPtr<IPhysicalFiberSectionCharacteristics2> firstSection(ITrace* trace)
{
    return require<IPhysicalFiberSectionCharacteristics2>(itemOf(get(trace, &ITrace::get_PhysicalFiberCharacteristics), 0));
}

TEST_F(LoadCorrectionsTest, OldInstrumentLibrariesHaveTheirSectionFiberCodesReplaced)
{
    struct Case {
        const char16_t* version;
        EFiberCode kept;
    };
    // The module says FiberC; the section says FiberD unless an old library wrote it.
    const Case cases[] = {
        { u"InstrumentOrca.dll 1.14.2.82", FiberC },
        { u"InstrumentOrca.dll 1.14.2.83", FiberD },
        { u"InstrumentOrca.dll 1.15.0.0", FiberD },
        { u"InstrumentOrca.dll 0.20.1.1", FiberD },
        { u"Other.dll 1.0.0.0", FiberD },
    };
    for (const auto& c : cases) {
        auto document = buildDocument({ { 1310e-9 } });
        auto trace = firstTrace(document.get());
        setInstrumentVersion(trace.get(), c.version);
        put(get(trace.get(), &ITrace::get_ModuleInformation).get(), &IModuleInformation::put_FiberCode, FiberC);
        put(firstSection(trace.get()).get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, FiberD);
        FixSectionFiberCodes(document.get());
        EXPECT_EQ(get(firstSection(trace.get()).get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode), c.kept)
            << utf16ToUtf8(c.version);
    }
}

TEST_F(LoadCorrectionsTest, InstrumentVersionIsReadFromTheSoftwareStamp)
{
    auto trace = buildTrace(1310e-9);
    setInstrumentVersion(trace.get(), u"InstrumentOrca.dll 1.14.2.82");
    EXPECT_EQ(ReadInstrumentVersion(trace.get()), (std::array<int, 4> { 1, 14, 2, 82 }));
    setInstrumentVersion(trace.get(), u"InstrumentOrca.dll 3.x");
    EXPECT_EQ(ReadInstrumentVersion(trace.get()), (std::array<int, 4> { 3, -1, -1, -1 }));
    setInstrumentVersion(trace.get(), u"");
    EXPECT_EQ(ReadInstrumentVersion(trace.get()), (std::array<int, 4> { -1, -1, -1, -1 }));
}

TEST_F(LoadCorrectionsTest, MissingInternalFiberBackscatterGetsTheDefault)
{
    auto document = buildDocument({ { 1550e-9 } });
    auto trace = require<ITrace2>(firstTrace(document.get()));
    put(trace.get(), &ITrace2::put_RbsInternalModuleFiber, kNotSet);
    FixInternalFiberBackscatter(document.get());
    EXPECT_NEAR(get(trace.get(), &ITrace2::get_RbsInternalModuleFiber), -81.866, 1e-9);
}

TEST_F(LoadCorrectionsTest, BackscatterWithoutAnyFiberCodeFailsTheLoad)
{
    auto document = buildDocument({ { 1550e-9 } });
    auto trace = firstTrace(document.get());
    put(require<ITrace2>(trace).get(), &ITrace2::put_RbsInternalModuleFiber, kNotSet);
    put(trace.get(), &ITrace::put_ModuleInformation, nullptr);
    put(trace.get(), &ITrace::put_PhysicalFiberCharacteristics,
        Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection).get());
    try {
        FixInternalFiberBackscatter(document.get());
        FAIL() << "no error";
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), E_NO_FIBER_CODE);
    }
}

} // namespace
