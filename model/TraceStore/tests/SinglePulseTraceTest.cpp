/*
 * Checks the trace object through its custom interfaces, then its stream form and its property-bag
 * form. Samples are kept as 16-bit raw values, and the scale factor links them to levels on both
 * writing and reading, which explains many of the expected numbers. The stream tests start from a
 * byte image built by hand or from a saved one, then cut it or overwrite fields at fixed offsets
 * before loading. The round-trip tests share one richly filled trace and compare the images of the
 * source and the copy. Members are spread over several interfaces of the same object, so tests
 * query for the one that declares what they need.
 */
#include "TraceTestSupport.h"

#include <bit>
#include <cstring>
#include <cmath>
#include <limits>

namespace trace_store_test {
namespace {

// NaN is unequal to itself, so fields expected to hold it are compared with sameBits and not with
// EXPECT_EQ.
constexpr double kNaN = kNotSet;

// Compares the stored patterns, so two NaNs match only with the same payload, and 0.0 differs from
// -0.0.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The image of a new trace, field by field.
std::vector<BYTE> newTraceImage()
{
    // Written out by hand instead of taken from a save, so that a change in the order or width of
    // a field shows up. The sizes add up to 20 for the header, 297 up to the template success flag
    // and 64 for the last eight doubles, 381 in all.
    ImageBuilder image;
    image.header(CLSID_SinglePulseTrace, 4);
    std::vector<BYTE> bytes = image.take();
    auto zeros = [&](size_t count) { bytes.insert(bytes.end(), count, 0); };
    zeros(16);     // event table
    zeros(3 * 8);  // sampling period, display range, injection level
    zeros(4);      // no raw samples
    zeros(4);      // comment
    zeros(2 * 16); // acquisition records, job information
    zeros(4);      // template comment
    zeros(7 * 8);  // thresholds, date, wavelength, range, pulse
    zeros(2 * 4);  // duration, offset
    zeros(2);      // real time, high resolution
    zeros(5 * 16); // module information .. software context
    zeros(4);      // no binary block
    zeros(1);      // used as reference
    zeros(4);      // reference file name
    zeros(1);      // removed unmatched events
    zeros(7 * 8);  // expected injection .. saturation level
    zeros(1);      // template success
    // In order: spans loss, spans length, total ORL, internal module fiber RBS, fiber C
    // correction, module temperature, scale factor and APD temperature. Only the fiber C
    // correction starts at 0 and only the scale factor at 1024.
    for (double value : {kNaN, kNaN, kNaN, kNaN, 0.0, kNaN, 1024.0, kNaN})
        appendDouble(bytes, value);
    return bytes;
}

// Offsets in the image of a trace without samples, binary block, texts or nested objects.
constexpr size_t kBinaryBlockLengthOffset = 250;
// Follows directly after the 4-byte block length at 250, as long as the block is empty.
constexpr size_t kUsedAsReferenceOffset = 254;
// Version 1 ends after the three span values: 317 bytes up to and including the template success
// flag, plus 3 * 8.
constexpr size_t kVersion1Size = 341;

TEST(SinglePulseTrace, ANewTraceHoldsItsInitialValuesAndIsClean)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    const struct {
        const char* name;
        HRESULT (ISinglePulseTrace2::*get)(double*);
        double expected;
    } cases[] = {
        {"SpansLoss", &ISinglePulseTrace2::get_SpansLoss, kNaN},
        {"SpansLength", &ISinglePulseTrace2::get_SpansLength, kNaN},
        {"TotalOrl", &ISinglePulseTrace2::get_TotalOrl, kNaN},
        {"ScaleFactor", &ISinglePulseTrace2::get_ScaleFactor, 1024.0},
        {"SamplingPeriod", &ISinglePulseTrace2::get_SamplingPeriod, 0.0},
        {"RmsNoise", &ISinglePulseTrace2::get_RmsNoise, 0.0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects, so a getter that returns S_OK without writing fails.
        double value = -1.0;
        ASSERT_EQ(((*trace).*c.get)(&value), S_OK) << c.name;
        EXPECT_TRUE(sameBits(value, c.expected)) << c.name;
    }
    auto trace4 = comQuery<ITrace4>(trace.get());
    using Getter = HRESULT (ITrace4::*)(double*);
    for (Getter get : {Getter(&ITrace4::get_RbsInternalModuleFiber), Getter(&ITrace4::get_ModuleTemperature),
             Getter(&ITrace4::get_ApdTemperature)}) {
        double value = 0.0;
        ASSERT_EQ(((*trace4).*get)(&value), S_OK);
        EXPECT_TRUE(sameBits(value, kNaN));
    }
    LONG count = -1;
    ASSERT_EQ(trace->get_NumberOfSamples(&count), S_OK);
    EXPECT_EQ(count, 0);
    // A non-null marker that is never dereferenced. It proves that the getter writes null when
    // there are no samples.
    SAFEARRAY* array = reinterpret_cast<SAFEARRAY*>(1);
    ASSERT_EQ(trace->get_Samples(&array), S_OK);
    EXPECT_EQ(array, nullptr);
    ASSERT_EQ(comQuery<IRawSamples>(trace.get())->get_RawSamples(&array), S_OK);
    EXPECT_EQ(array, nullptr);
    ASSERT_EQ(comQuery<IBinaryBlock>(trace.get())->get_BinaryBlock(&array), S_OK);
    EXPECT_EQ(array, nullptr);
    Bstr comment;
    ASSERT_EQ(trace->get_Comment(comment.put()), S_OK);
    // An unset text comes back as an allocated empty string, not as a null one.
    EXPECT_FALSE(comment.isNull());
    EXPECT_EQ(comment.length(), 0u);
    // Neither construction nor the getters above may mark the trace as changed.
    EXPECT_EQ(isDirty(trace), S_FALSE);
}

// A level is stored as level * scale factor, cut to an integer and limited to 0..65535. For
// instance 12.4999 * 1024 = 12799.9 gives 12799. Without the limits -0.5 would give -512, which
// wraps to 65024 or 63.5 dB, and 70.0 would give 71680, which wraps to 6144 or 6 dB.
TEST(SinglePulseTrace, WrittenSamplesAreTruncatedAndSaturatedToSixteenBits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double scaleFactor;
        double written;
        USHORT raw;
        double readBack;
        const char* why;
    } cases[] = {
        {1024.0, 12.5, 12800, 12.5, "exact"},
        {1024.0, 12.4999, 12799, 12799 / 1024.0, "truncated toward zero, not rounded"},
        {1024.0, -0.5, 0, 0.0, "a negative level saturates to 0 instead of wrapping to 63.5 dB"},
        {1024.0, 70.0, 65535, 65535 / 1024.0, "too strong a level saturates instead of wrapping to 6 dB"},
        {1024.0, kNaN, 0, 0.0, "NaN stores 0"},
        {1024.0, inf, 65535, 65535 / 1024.0, "infinity saturates"},
        {1024.0, -inf, 0, 0.0, "minus infinity saturates"},
        {512.0, 12.5, 6400, 12.5, "another scale factor"},
    };
    for (const auto& c : cases) {
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        // Has to come before put_Samples, because the raw values are computed with the factor in
        // force at that moment.
        ASSERT_EQ(trace->put_ScaleFactor(c.scaleFactor), S_OK);
        const double written[] = {c.written};
        SAFEARRAY* array = doubleArray(written);
        ASSERT_EQ(trace->put_Samples(array), S_OK) << c.why;
        SafeArrayDestroy(array);
        EXPECT_EQ(rawSamplesOf(comQuery<IRawSamples>(trace.get()).get()), std::vector<USHORT>{c.raw}) << c.why;
        EXPECT_EQ(samplesOf(trace), std::vector<double>{c.readBack}) << c.why;
    }
}

// Changing the factor does not touch the raw values, it only changes how they are read: 12800 was
// written as 12.5 at 1024 and reads as 12800 / 512 = 25.
TEST(SinglePulseTrace, TheScaleFactorIsAppliedWhenSamplesAreRead)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    const double written[] = {12.5, 1.0};
    SAFEARRAY* array = doubleArray(written);
    ASSERT_EQ(trace->put_Samples(array), S_OK);
    SafeArrayDestroy(array);
    ASSERT_EQ(trace->put_ScaleFactor(512.0), S_OK);
    EXPECT_EQ(samplesOf(trace), (std::vector<double>{25.0, 2.0}));
    EXPECT_EQ(rawSamplesOf(comQuery<IRawSamples>(trace.get()).get()), (std::vector<USHORT>{12800, 1024}));

    // A factor of 0 is accepted, and the reads then follow floating-point division: 12800 / 0 is
    // infinity. The raw value 0 set next gives NaN.
    ASSERT_EQ(trace->put_ScaleFactor(0.0), S_OK);
    const auto levels = samplesOf(trace);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(std::isinf(levels[0]));
    const USHORT zero[] = {0};
    array = rawArray(zero);
    ASSERT_EQ(comQuery<IRawSamples>(trace.get())->put_RawSamples(array), S_OK);
    SafeArrayDestroy(array);
    EXPECT_TRUE(std::isnan(samplesOf(trace).at(0))) << "0 / 0";
}

TEST(SinglePulseTrace, SamplesOfAnotherElementTypeAreRefusedAndKeepTheOldOnes)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    const double written[] = {1.0, 2.0};
    SAFEARRAY* array = doubleArray(written);
    trace->put_Samples(array);
    SafeArrayDestroy(array);
    // VT_I8 elements are as wide as doubles, so a check of the element size alone would let them
    // through.
    for (VARTYPE vt : {VT_UI2, VT_R4, VT_I8}) {
        SAFEARRAY* wrong = SafeArrayCreateVector(vt, 0, 2);
        EXPECT_EQ(trace->put_Samples(wrong), E_INVALIDARG) << vt;
        SafeArrayDestroy(wrong);
    }
    EXPECT_EQ(samplesOf(trace), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(takeError().source, "Rera.TraceStore.SinglePulseTrace.1");
}

// Both forms are valid input and mean no samples. They are not errors, and the sample stored
// before must be gone.
TEST(SinglePulseTrace, AnEmptyOrNullArrayClearsTheSamples)
{
    for (bool null : {true, false}) {
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        const double written[] = {1.0};
        SAFEARRAY* array = doubleArray(written);
        trace->put_Samples(array);
        SafeArrayDestroy(array);
        // Null is passed as it is, while the other round passes a real array with zero elements,
        // which must be destroyed afterwards.
        SAFEARRAY* empty = null ? nullptr : doubleArray({});
        ASSERT_EQ(trace->put_Samples(empty), S_OK);
        if (empty)
            SafeArrayDestroy(empty);
        LONG count = -1;
        trace->get_NumberOfSamples(&count);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(rawSamplesOf(comQuery<IRawSamples>(trace.get()).get()).empty());
    }
}

TEST(SinglePulseTrace, RawSamplesKeepTheCallersBoundsAndAreCopied)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    auto raw = comQuery<IRawSamples>(trace.get());
    // Three elements whose index starts at 5. The trace must return this lower bound and not shift
    // the array to 0.
    SAFEARRAY* given = SafeArrayCreateVector(VT_UI2, 5, 3);
    ASSERT_EQ(raw->put_RawSamples(given), S_OK);
    // Destroyed before the read below, so the trace can only answer from its own copy.
    SafeArrayDestroy(given);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(raw->get_RawSamples(&copy), S_OK);
    LONG lower = -1;
    SafeArrayGetLBound(copy, 1, &lower);
    EXPECT_EQ(lower, 5);
    SafeArrayDestroy(copy);

    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 3);
    EXPECT_EQ(raw->put_RawSamples(bytes), E_INVALIDARG);
    SafeArrayDestroy(bytes);
    // The refused byte array also had three elements, but it leaves the earlier raw samples in
    // place.
    LONG count = 0;
    trace->get_NumberOfSamples(&count);
    EXPECT_EQ(count, 3);
}

// The dirty state follows calls, not differences in value: putting the 0.0 that a new trace
// already has is a change. Only a save asked to clear the state resets it, so saving with FALSE
// leaves the trace dirty.
TEST(SinglePulseTrace, EveryPutCountsAndASaveThatClearsMakesItCleanAgain)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(trace->put_DisplayRange(0.0), S_OK);
    EXPECT_EQ(isDirty(trace), S_OK) << "the value already stored still counts";
    saveImage(trace, FALSE);
    EXPECT_EQ(isDirty(trace), S_OK);
    saveImage(trace, TRUE);
    EXPECT_EQ(isDirty(trace), S_FALSE);

    auto context = create<ISoftwareContext>(CLSID_SoftwareContext);
    ASSERT_EQ(trace->put_SoftwareContext(context), S_OK);
    // Clears the state of the trace and of the context together, so that the dirty result below
    // can come only from the later change to the context.
    saveImage(trace, TRUE);
    ASSERT_EQ(isDirty(trace), S_FALSE);
    context->put_AnalysisVersion(Bstr(u"2.1"));
    EXPECT_EQ(isDirty(trace), S_OK) << "a dirty nested object makes the trace dirty";
}

// The put asks the object for the interface and stores null when it is not there. It still returns
// S_OK, so a caller learns of the mismatch only by reading the property back. The earlier context
// is not kept.
TEST(SinglePulseTrace, AnObjectOfAnotherInterfaceClearsTheProperty)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    auto context = create<ISoftwareContext>(CLSID_SoftwareContext);
    ASSERT_EQ(trace->put_SoftwareContext(context), S_OK);
    auto job = create<IUnknown>(CLSID_JobInformation);
    ASSERT_EQ(trace->put_SoftwareContext(reinterpret_cast<ISoftwareContext*>(job.get())), S_OK);
    ComPtr<ISoftwareContext> held;
    ASSERT_EQ(trace->get_SoftwareContext(held.put()), S_OK);
    EXPECT_FALSE(held);
}

TEST(SinglePulseTrace, ACommentKeepsOnlyThePartBeforeAnEmbeddedNul)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    // The explicit length of 9 carries the NUL and the tail into the string. A view made from the
    // pointer alone would already stop after "span".
    ASSERT_EQ(trace->put_Comment(Bstr(std::u16string_view(u"span\0tail", 9))), S_OK);
    Bstr comment;
    trace->get_Comment(comment.put());
    EXPECT_EQ(comment.utf8(), "span");
}

// One object serves many interfaces, so the error must name the one that declares the getter:
// ISinglePulseTrace2 for the scale factor, IAcquisitionSettings for the real-time flag.
TEST(SinglePulseTrace, ANullResultPointerIsReportedForTheDeclaringInterface)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    EXPECT_EQ(trace->get_ScaleFactor(nullptr), E_POINTER);
    auto error = takeError();
    EXPECT_EQ(error.source, "Rera.TraceStore.SinglePulseTrace.1");
    EXPECT_EQ(error.iid, IID_ISinglePulseTrace2);
    EXPECT_EQ(comQuery<IAcquisitionSettings>(trace.get())->get_RealTime(nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_IAcquisitionSettings);
}

TEST(SinglePulseTrace, AnswersItsInterfacesButNotIPersistStream)
{
    auto trace = create<IUnknown>(CLSID_SinglePulseTrace);
    for (REFIID iid : {IID_ISinglePulseTrace, IID_ISinglePulseTrace2, IID_ITrace, IID_ITrace2, IID_ITrace3, IID_ITrace4,
             IID_IEventDetectionThresholds, IID_IAcquisitionSettings, IID_ITemplateInformation, IID_IRawSamples,
             IID_IBinaryBlock, IID__ISinglePulseTrace, IID_IDispatch, IID_IPersist, IID_IPersistStreamInit,
             IID_IPersistPropertyBag, IID_IMarshal, IID_ISupportErrorInfo}) {
        ComPtr<IUnknown> answer;
        EXPECT_EQ(trace->QueryInterface(iid, answer.putVoid()), S_OK) << guidToString(iid);
    }
    ComPtr<IUnknown> answer;
    // IPersistStreamInit is not derived from IPersistStream, so a caller that asks for the latter
    // gets no answer and has to ask for the former.
    EXPECT_EQ(trace->QueryInterface(IID_IPersistStream, answer.putVoid()), E_NOINTERFACE);
    auto support = comQuery<ISupportErrorInfo>(trace.get());
    // Error information is promised for the custom interfaces but not for IDispatch.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IRawSamples), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

// ---------------------------------------------------------------- stream form

TEST(SinglePulseTraceStream, ANewTraceSavesItsGoldenImageOf381Bytes)
{
    // The size announced by GetSizeMax has to be the exact size of the saved image, since callers
    // may reserve space by it.
    auto trace = create<IPersistStreamInit>(CLSID_SinglePulseTrace);
    const auto image = saveImage(trace);
    EXPECT_EQ(toHex(image), toHex(newTraceImage()));
    ULARGE_INTEGER size{};
    ASSERT_EQ(trace->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, 381u);
}

// The sample data adds 1000 * 2 bytes to the 381 of an empty trace. The largest value, 999 * 61 =
// 60939, still fits in 16 bits, so no two samples become equal by wrapping.
TEST(SinglePulseTraceStream, AThousandSamplesTakeTwoBytesEach)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    std::vector<USHORT> raw(1000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<USHORT>(i * 61);
    SAFEARRAY* array = rawArray(raw);
    ASSERT_EQ(comQuery<IRawSamples>(trace.get())->put_RawSamples(array), S_OK);
    SafeArrayDestroy(array);
    const auto image = saveImage(trace);
    ASSERT_EQ(image.size(), 2381u);
    ULARGE_INTEGER size{};
    comQuery<IPersistStreamInit>(trace.get())->GetSizeMax(&size);
    EXPECT_EQ(size.QuadPart, 2381u);
    auto copy = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(rawSamplesOf(comQuery<IRawSamples>(copy.get()).get()), raw);
}

// Each version only appends fields, so cutting a version 4 image at the right length and changing
// its number gives a valid older one. Version 2 adds the RBS and the fiber C correction, version 3
// the module temperature, version 4 the scale factor and the APD temperature.
TEST(SinglePulseTraceStream, OlderVersionsLeaveWhatTheyDoNotCarry)
{
    auto source = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    auto source4 = comQuery<ITrace4>(source.get());
    source4->put_RbsInternalModuleFiber(-80.5);
    source4->put_FiberCInjectionLevelCorrection(0.25);
    source4->put_ModuleTemperature(35.5);
    source4->put_ApdTemperature(20.0);
    source->put_ScaleFactor(512.0);
    // The source holds values that differ from the initial ones, so a field that was read can be
    // told from one that was left alone.
    const auto image4 = saveImage(source);

    const struct {
        DWORD version;
        size_t size;
        double rbs, fiberC, module, scale, apd;
    } cases[] = {
        {1, kVersion1Size, kNaN, 0.0, kNaN, 1024.0, kNaN},
        {2, kVersion1Size + 16, -80.5, 0.25, kNaN, 1024.0, kNaN},
        {3, kVersion1Size + 24, -80.5, 0.25, 35.5, 1024.0, 35.5},
        {4, kVersion1Size + 40, -80.5, 0.25, 35.5, 512.0, 20.0},
    };
    for (const auto& c : cases) {
        // The cut must agree with the version: 341, 357, 365 or 381 bytes. The number at offset 16
        // is then overwritten to match.
        std::vector<BYTE> image(image4.begin(), image4.begin() + static_cast<std::ptrdiff_t>(c.size));
        putU32(image, 16, c.version);
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        ASSERT_EQ(loadImage(trace, image), S_OK) << c.version;
        auto trace4 = comQuery<ITrace4>(trace.get());
        double rbs = 0, fiberC = 0, module = 0, scale = 0, apd = 0;
        trace4->get_RbsInternalModuleFiber(&rbs);
        trace4->get_FiberCInjectionLevelCorrection(&fiberC);
        trace4->get_ModuleTemperature(&module);
        trace->get_ScaleFactor(&scale);
        trace4->get_ApdTemperature(&apd);
        EXPECT_TRUE(sameBits(rbs, c.rbs)) << c.version;
        EXPECT_TRUE(sameBits(fiberC, c.fiberC)) << c.version;
        EXPECT_TRUE(sameBits(module, c.module)) << c.version;
        EXPECT_TRUE(sameBits(scale, c.scale)) << c.version;
        EXPECT_TRUE(sameBits(apd, c.apd)) << c.version;
        EXPECT_EQ(isDirty(trace), S_FALSE) << "a load does not count as a change";
    }
}

// The header is checked before any field is stored. The last case uses the valid version 4, so
// only the class is wrong there, and it reports a format error instead of a version error.
TEST(SinglePulseTraceStream, AnUnknownVersionOrClassIsRefusedBeforeAnythingChanges)
{
    const struct {
        CLSID clsid;
        DWORD version;
        HRESULT expected;
        const char* description;
    } cases[] = {
        {CLSID_SinglePulseTrace, 5, kInvalidStreamVersion, "The given stream version (5) is invalid."},
        {CLSID_SinglePulseTrace, 0, kInvalidStreamVersion, "The given stream version (0) is invalid."},
        {CLSID_JobInformation, 4, kInvalidStreamFormat, "The given stream format is invalid."},
    };
    for (const auto& c : cases) {
        auto image = newTraceImage();
        auto header = ImageBuilder().header(c.clsid, c.version).take();
        // Replaces only the first 20 bytes; the body stays that of a new trace.
        std::copy(header.begin(), header.end(), image.begin());
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        // The image carries 1024.0 as its scale factor, so 100.0 surviving the load shows that the
        // body was not taken over.
        trace->put_ScaleFactor(100.0);
        saveImage(trace, TRUE);
        EXPECT_EQ(loadImage(trace, image), c.expected) << c.description;
        const auto error = takeError();
        EXPECT_EQ(error.description, c.description);
        EXPECT_EQ(error.iid, IID_IPersistStreamInit);
        double scale = 0.0;
        trace->get_ScaleFactor(&scale);
        EXPECT_EQ(scale, 100.0);
    }
}

// The length is read as a signed number: 0xFFFFFFFF is -1 and means no block. No bytes may be
// skipped for it, which the flag stored right behind the length confirms.
TEST(SinglePulseTraceStream, ANegativeBinaryBlockLengthLoadsAsNoBlock)
{
    auto source = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    comQuery<ITemplateInformation>(source.get())->put_UsedAsReference(VARIANT_TRUE);
    auto image = saveImage(source);
    // Confirms that the offset constants fit this image before the length in front of the flag is
    // overwritten. The flag is stored as one byte with the value 1, unlike VARIANT_TRUE in memory.
    ASSERT_EQ(image[kUsedAsReferenceOffset], 1);
    putU32(image, kBinaryBlockLengthOffset, 0xFFFFFFFF);
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(loadImage(trace, image), S_OK);
    VARIANT_BOOL used = VARIANT_FALSE;
    comQuery<ITemplateInformation>(trace.get())->get_UsedAsReference(&used);
    EXPECT_EQ(used, VARIANT_TRUE);
    SAFEARRAY* block = reinterpret_cast<SAFEARRAY*>(1);
    comQuery<IBinaryBlock>(trace.get())->get_BinaryBlock(&block);
    EXPECT_EQ(block, nullptr);
}

// The trace has samples, a text and a nested object, so the cuts also fall inside a count, inside
// sample data and inside an embedded object. The full length is left out because that load
// succeeds.
TEST(SinglePulseTraceStream, ATruncatedImageFailsCleanlyAtEveryLength)
{
    auto source = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    const double levels[] = {1.0, 2.0, 3.0};
    SAFEARRAY* array = doubleArray(levels);
    source->put_Samples(array);
    SafeArrayDestroy(array);
    source->put_Comment(Bstr(u"span"));
    source->put_SoftwareContext(create<ISoftwareContext>(CLSID_SoftwareContext));
    const auto image = saveImage(source);
    for (size_t length = 0; length < image.size(); ++length) {
        // A new trace for each length, so nothing left by the previous failed load can affect the
        // next one.
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        EXPECT_TRUE(FAILED(loadImage(trace, std::span(image).first(length)))) << length;
    }
}

// 0x7FFFFFF0 is still positive as a signed number, so it does not take the path of the negative
// length. As a sample count it would ask for almost 4 GiB, yet the image holds only 381 bytes.
TEST(SinglePulseTraceStream, CountsLargerThanTheStreamAreRefusedBeforeAllocating)
{
    const struct {
        size_t offset;
        const char* field;
    } cases[] = {
        {60, "raw sample count"},
        {kBinaryBlockLengthOffset, "binary block length"},
    };
    for (const auto& c : cases) {
        auto image = newTraceImage();
        putU32(image, c.offset, 0x7FFFFFF0);
        auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
        EXPECT_EQ(loadImage(trace, image), E_FAIL) << c.field;
    }
}

// Every property of a trace, set to a value of its own.
ComPtr<ISinglePulseTrace2> fullTrace()
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    auto trace4 = comQuery<ITrace4>(trace.get());
    trace->put_DisplayRange(10.0);
    trace->put_InjectionLevel(-3.5);
    trace->put_Comment(Bstr(u"route 12"));
    trace->put_Date(46000.25);
    trace->put_RmsNoise(-30.0);
    trace->put_SpansLoss(4.5);
    trace->put_SpansLength(12000.0);
    trace->put_TotalOrl(35.0);
    trace4->put_RbsInternalModuleFiber(-81.0);
    trace4->put_FiberCInjectionLevelCorrection(0.5);
    trace4->put_ModuleTemperature(31.0);
    trace4->put_ApdTemperature(29.0);
    trace->put_SamplingPeriod(1e-8);
    trace->put_ExpectedInjection(12.0);
    trace->put_InjectionCorrection(0.1);
    trace->put_CalibratedFrontEndConnectorLoss(0.2);
    trace->put_RangeStart(-1e-7);
    trace->put_RangeEnd(1e-4);
    trace->put_SaturationLevel(60.0);
    // Has no effect on the samples set below, because they are given as raw values and not as
    // levels.
    trace->put_ScaleFactor(1000.0);
    auto thresholds = comQuery<IEventDetectionThresholds>(trace.get());
    thresholds->put_SpliceLoss(0.05);
    thresholds->put_Reflectance(-65.0);
    thresholds->put_EndOfFiber(3.0);
    auto settings = comQuery<IAcquisitionSettings>(trace.get());
    settings->put_Wavelength(1.55e-6);
    settings->put_Range(20000.0);
    settings->put_Pulse(1e-7);
    settings->put_Duration(30);
    // A negative offset shows whether the sign survives both stored forms.
    settings->put_Offset(-2);
    settings->put_RealTime(VARIANT_TRUE);
    settings->put_HighResolution(VARIANT_TRUE);
    auto templ = comQuery<ITemplateInformation>(trace.get());
    templ->put_TemplateComment(Bstr(u"ref"));
    templ->put_UsedAsReference(VARIANT_TRUE);
    templ->put_ReferenceFileName(Bstr(u"a.trc"));
    templ->put_RemovedUnmatchedEvents(VARIANT_TRUE);
    templ->put_TemplateSuccess(VARIANT_TRUE);
    // Includes both ends of the 16-bit range, so a limit or a sign error in storing them would
    // show.
    const USHORT raw[] = {0, 1, 65535, 1234, 7};
    SAFEARRAY* array = rawArray(raw);
    comQuery<IRawSamples>(trace.get())->put_RawSamples(array);
    SafeArrayDestroy(array);
    // The eight bytes of a double serve as block content. To the trace they are just bytes.
    const double bytes[] = {1.0};
    SAFEARRAY* block = SafeArrayCreateVector(VT_UI1, 0, sizeof bytes);
    std::memcpy(block->pvData, bytes, sizeof bytes);
    comQuery<IBinaryBlock>(trace.get())->put_BinaryBlock(block);
    SafeArrayDestroy(block);
    auto context = create<ISoftwareContext>(CLSID_SoftwareContext);
    context->put_AcquisitionVersion(Bstr(u"1.0"));
    trace->put_SoftwareContext(context);
    auto job = create<IJobInformation>(CLSID_JobInformation);
    job->put_CustomerName(Bstr(u"Telco"));
    trace->put_JobInformation(job);
    return trace;
}

// Saving the copy again and comparing bytes covers the stored fields at once, nested objects
// included, without reading them one by one.
TEST(SinglePulseTraceStream, ASavedTraceLoadsBackIntoTheSameImage)
{
    auto source = fullTrace();
    const auto image = saveImage(source);
    auto copy = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(image));
    ComPtr<ISoftwareContext> sourceContext, copyContext;
    source->get_SoftwareContext(sourceContext.put());
    copy->get_SoftwareContext(copyContext.put());
    // Without this check a copy that lost its context would pass the next line, since null also
    // differs from the source's pointer.
    ASSERT_TRUE(copyContext);
    EXPECT_NE(sourceContext.get(), copyContext.get()) << "a nested object comes back as a new object";
}

// ---------------------------------------------------------------- property-bag form

TEST(SinglePulseTraceBag, ANewTraceWritesItsThirtySevenValuesInOrder)
{
    // The objects a trace may hold are absent from the list of names, because a new trace has
    // none. The offset goes by AcquisitionOffset here, while the dispatch name of the member is
    // Offset.
    auto trace = create<IUnknown>(CLSID_SinglePulseTrace);
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(trace, bag), S_OK);
    EXPECT_EQ(bag->names(),
        (std::vector<std::u16string>{u"SamplingPeriod", u"DisplayRange", u"InjectionLevel", u"RawSamples", u"Comment",
            u"TemplateComment", u"SpliceLossThreshold", u"ReflectanceThreshold", u"EndOfFiberThreshold", u"Date",
            u"Wavelength", u"Range", u"Pulse", u"Duration", u"AcquisitionOffset", u"RealTime", u"HighResolution",
            u"BinaryBlock", u"UsedAsReference", u"ReferenceFileName", u"RemovedUnmatchedEvents", u"ExpectedInjection",
            u"InjectionCorrection", u"CalibratedFrontEndConnectorLoss", u"RmsNoise", u"RangeStart", u"RangeEnd",
            u"SaturationLevel", u"TemplateSuccess", u"SpansLoss", u"SpansLength", u"TotalOrl",
            u"RbsInternalModuleFiber", u"FiberCInjectionLevelCorrection", u"ModuleTemperature", u"ScaleFactor",
            u"ApdTemperature"}));
    const struct {
        const char16_t* name;
        VARTYPE vt;
    } types[] = {
        {u"RawSamples", VT_ARRAY | VT_UI1}, {u"BinaryBlock", VT_ARRAY | VT_UI1}, {u"Date", VT_DATE},
        {u"RealTime", VT_I4}, {u"AcquisitionOffset", VT_I4}, {u"Comment", VT_BSTR}, {u"ScaleFactor", VT_R8},
    };
    for (const auto& t : types)
        EXPECT_EQ(bag->value(t.name).vt(), t.vt) << utf16ToUtf8(t.name);
    // Empty data differs between the two: RawSamples is an array without elements, BinaryBlock has
    // a null array. The VARIANT getters of a new trace do it the other way round.
    ASSERT_NE(bag->value(u"RawSamples").arrayValue(), nullptr);
    EXPECT_EQ(bag->value(u"RawSamples").arrayValue()->rgsabound[0].cElements, 0u);
    EXPECT_EQ(bag->value(u"BinaryBlock").arrayValue(), nullptr);
}

// The bag has names and types of its own, so the stream image serves as the measure: equal images
// mean that nothing was lost on the way through the bag.
TEST(SinglePulseTraceBag, ASavedTraceLoadsBackValueForValue)
{
    auto source = fullTrace();
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(source, bag), S_OK);
    auto copy = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(loadFromBag(copy, bag), S_OK);
    EXPECT_EQ(toHex(saveImage(copy)), toHex(saveImage(source)));
}

// Pairs are taken with the low byte first: 00 32 gives 0x3200 and 01 00 gives 1. Seven bytes make
// 7 / 2 = 3 samples, and the odd last byte 0x99 is dropped without an error.
TEST(SinglePulseTraceBag, RawSamplesAreReadTwoBytesAtATime)
{
    auto bag = TestPropertyBag::make();
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 7);
    const BYTE values[] = {0x00, 0x32, 0x01, 0x00, 0xff, 0xff, 0x99};
    std::memcpy(bytes->pvData, values, sizeof values);
    bag->put(u"RawSamples", Variant(bytes));
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    ASSERT_EQ(loadFromBag(trace, bag), S_OK);
    EXPECT_EQ(rawSamplesOf(comQuery<IRawSamples>(trace.get()).get()), (std::vector<USHORT>{0x3200, 1, 0xffff}));

    // A value that is present but not an array is an error, unlike a missing one.
    auto wrong = TestPropertyBag::make();
    wrong->put(u"RawSamples", Variant(1.5));
    EXPECT_EQ(loadFromBag(trace, wrong), E_INVALIDARG);
}

// An empty bag is valid and changes nothing, with one exception: the APD temperature is set from
// the module temperature, even when that comes from the field and not from the bag.
TEST(SinglePulseTraceBag, MissingValuesLeaveTheFieldsAsTheyWere)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    auto trace4 = comQuery<ITrace4>(trace.get());
    trace->put_Date(45000.0);
    trace4->put_ModuleTemperature(22.0);
    ASSERT_EQ(loadFromBag(trace, TestPropertyBag::make()), S_OK);
    double date = 0, scale = 0, apd = 0;
    trace->get_Date(&date);
    trace->get_ScaleFactor(&scale);
    trace4->get_ApdTemperature(&apd);
    EXPECT_EQ(date, 45000.0);
    EXPECT_EQ(scale, 1024.0);
    EXPECT_EQ(apd, 22.0) << "without its own value the APD takes the module's temperature";
}

// An APD value in the bag wins over the module temperature, whichever the two numbers are. Without
// it 40.0 is used for both.
TEST(SinglePulseTraceBag, TheApdTemperatureFollowsTheModuleUnlessTheBagHasIt)
{
    const struct {
        bool withApd;
        double expected;
    } cases[] = {{false, 40.0}, {true, 25.0}};
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        bag->put(u"ModuleTemperature", Variant(40.0));
        if (c.withApd)
            bag->put(u"ApdTemperature", Variant(25.0));
        auto trace = create<ITrace4>(CLSID_SinglePulseTrace);
        ASSERT_EQ(loadFromBag(trace, bag), S_OK);
        double apd = 0.0;
        trace->get_ApdTemperature(&apd);
        EXPECT_EQ(apd, c.expected);
    }
}

// Data saved under the name JobInformations must still load. When both names are present the
// current one decides, so the customer name tells which of the two was read.
TEST(SinglePulseTraceBag, TheOldJobInformationNameIsReadOnlyWhenTheCurrentOneIsMissing)
{
    const struct {
        bool current;
        bool old;
        const char* expected;
    } cases[] = {{false, true, "old"}, {true, true, "current"}, {true, false, "current"}};
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        // Returns nothing, as ASSERT_EQ needs in the function that holds it. A failed assertion
        // leaves only this lambda.
        auto addJob = [&](const char16_t* name, const char16_t* customer) {
            auto job = create<IJobInformation>(CLSID_JobInformation);
            job->put_CustomerName(Bstr(customer));
            auto jobBag = TestPropertyBag::make();
            ASSERT_EQ(saveToBag(job, jobBag), S_OK);
            // Added after the job has saved its values, so the nested bag also holds the class as
            // text.
            jobBag->put(u"CLSID", Variant(Bstr(guidToWide(CLSID_JobInformation))));
            bag->putNested(name, jobBag);
        };
        if (c.current)
            addJob(u"JobInformation", u"current");
        if (c.old)
            addJob(u"JobInformations", u"old");
        auto trace = create<ITrace>(CLSID_SinglePulseTrace);
        ASSERT_EQ(loadFromBag(trace, bag), S_OK);
        ComPtr<IJobInformation> job;
        trace->get_JobInformation(job.put());
        // Stops the test here when neither name was read, since the next lines call through the
        // pointer.
        ASSERT_TRUE(job);
        Bstr customer;
        job->get_CustomerName(customer.put());
        EXPECT_EQ(customer.utf8(), c.expected);
    }
}

} // namespace
} // namespace trace_store_test
