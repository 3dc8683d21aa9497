/*
 * Checks which puts change a software context or mark it dirty, what a fresh one holds, how an
 * older stream image loads, and which interface a failed getter reports. Most cases share one
 * sequence: put a starting value, save with TRUE so the object is clean, put again, then ask
 * isDirty, where S_OK means changed and S_FALSE unchanged. Older or unsupported stream versions
 * are imitated by patching the bytes of a saved image. The tailing correction at the end follows
 * the same steps but has a simpler rule for puts.
 */
#include "TraceTestSupport.h"

#include <cmath>

namespace trace_store_test {
namespace {

// The tolerance follows the value already held: a step of 0.4 is ignored at 1500.0, while 0.2 is
// stored at 999.9. A put inside the tolerance is dropped, so the getter still returns the old
// number and the object stays clean.
TEST(SoftwareContext, CompareSignificantScalesItsToleranceWithTheOldValue)
{
    auto compare = [](double a, double b, int digits) {
        auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
        context->put_CursorA(a);
        // Clears the flag raised by the first put, so that isDirty below reports on the second put
        // alone.
        saveImage(context, TRUE);
        context->put_CursorA(b);
        double stored = 0.0;
        context->get_CursorA(&stored);
        return std::pair{stored, isDirty(context)};
    };
    const struct {
        double old;
        double given;
        double stored;
        HRESULT dirty;
        const char* why;
    } cases[] = {
        {1500.0, 1500.4, 1500.0, S_FALSE, "within a metre at 1500 m"},
        {1500.0, 1501.5, 1501.5, S_OK, "beyond a metre"},
        {999.9, 999.95, 999.9, S_FALSE, "a tenth of a metre below 1000 m"},
        {999.9, 1000.1, 1000.1, S_OK, "two tenths"},
        {0.0, 0.0005, 0.0, S_FALSE, "a millimetre around zero"},
        {0.0, 0.002, 0.002, S_OK, "two millimetres"},
    };
    for (const auto& c : cases) {
        const auto [stored, dirty] = compare(c.old, c.given, 3);
        EXPECT_EQ(stored, c.stored) << c.why;
        EXPECT_EQ(dirty, c.dirty) << c.why;
    }
}

TEST(SoftwareContext, ANewContextHasItsInitialValues)
{
    auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
    double value = -1.0;
    context->get_CursorA(&value);
    EXPECT_EQ(value, 0.0);
    context->get_ManualZoomXMax(&value);
    // A limit that was never put reads as not a number, which is unequal even to itself, so
    // EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(value));
    Bstr text;
    comQuery<ISoftwareContext>(context.get())->get_AnalysisVersion(text.put());
    EXPECT_FALSE(text.isNull());
    EXPECT_EQ(isDirty(context), S_FALSE);
    ULARGE_INTEGER size{};
    comQuery<IPersistStreamInit>(context.get())->GetSizeMax(&size);
    EXPECT_EQ(size.QuadPart, 140u);
}

TEST(SoftwareContext, ZoomPutsDoNotCountWhileZoomOnEventIsOn)
{
    for (LONG zoomOnEvent : {1, 0}) {
        auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
        context->put_ZoomOnEvent(zoomOnEvent);
        saveImage(context, TRUE);
        // The factor is stored in both rounds; the event setting decides only whether the put
        // makes the object dirty.
        ASSERT_EQ(context->put_HorizontalZoomFactor(2.0), S_OK);
        double stored = 0.0;
        context->get_HorizontalZoomFactor(&stored);
        EXPECT_EQ(stored, 2.0);
        EXPECT_EQ(isDirty(context), zoomOnEvent == 1 ? S_FALSE : S_OK);
    }
}

TEST(SoftwareContext, TheFirstManualZoomLimitIsNotAChange)
{
    auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
    // The limit starts as not a number, and replacing that with 500.0 leaves the object clean.
    // Going from 500.0 to 600.0 then counts.
    context->put_ManualZoomXMax(500.0);
    EXPECT_EQ(isDirty(context), S_FALSE);
    context->put_ManualZoomXMax(600.0);
    EXPECT_EQ(isDirty(context), S_OK);
}

TEST(SoftwareContext, EqualIntegersAndAbsentTextsOnAbsentOnesChangeNothing)
{
    auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
    context->put_ZoomOnEvent(0);
    comQuery<ISoftwareContext>(context.get())->put_AnalysisVersion(nullptr);
    EXPECT_EQ(isDirty(context), S_FALSE);
    context->put_ZoomOnEvent(1);
    saveImage(context, TRUE);
    context->put_ZoomOnEvent(1);
    EXPECT_EQ(isDirty(context), S_FALSE);
    context->put_CursorB(std::nan(""));
    EXPECT_EQ(isDirty(context), S_OK) << "not a number always counts for a cursor";
}

TEST(SoftwareContext, AVersionOneImageResetsTheIntegersAndKeepsTheLimits)
{
    auto source = create<IGraphicContext2>(CLSID_SoftwareContext);
    auto image = saveImage(source);
    // Cuts the 140-byte image to the 100 bytes of version 1; the version number sits at offset 16,
    // behind the 16-byte class identifier.
    image.resize(20 + 16 + 64);
    putU32(image, 16, 1);
    auto context = create<IGraphicContext2>(CLSID_SoftwareContext);
    context->put_ZoomOnEvent(1);
    context->put_EventTableSelectedItemIndex(4);
    // Version 1 has no place for this limit, so the load must leave -5.0 alone, whereas both
    // integers go back to 0.
    context->put_ManualZoomYMin(-5.0);
    ASSERT_EQ(loadImage(context, image), S_OK);
    LONG zoom = -1, selected = -1;
    double yMin = 0.0;
    context->get_ZoomOnEvent(&zoom);
    context->get_EventTableSelectedItemIndex(&selected);
    context->get_ManualZoomYMin(&yMin);
    EXPECT_EQ(zoom, 0);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(yMin, -5.0);
}

TEST(SoftwareContext, ErrorsNameTheFieldsInterface)
{
    auto context = create<_ISoftwareContext>(CLSID_SoftwareContext);
    using TextGetter = HRESULT (_ISoftwareContext::*)(BSTR*);
    using RealGetter = HRESULT (_ISoftwareContext::*)(double*);
    // The error must carry the interface that declares the getter, even though the call goes
    // through _ISoftwareContext.
    EXPECT_EQ(((*context).*TextGetter(&_ISoftwareContext::get_AnalysisVersion))(nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_ISoftwareContext);
    const struct {
        RealGetter get;
        IID iid;
    } cases[] = {
        {&_ISoftwareContext::get_CursorA, IID_IGraphicContext},
        {&_ISoftwareContext::get_ManualZoomYMin, IID_IGraphicContext2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(((*context).*c.get)(nullptr), E_POINTER);
        EXPECT_EQ(takeError().iid, c.iid);
    }
}

TEST(TailingCorrection, StoresItsThreeValuesInFortyFourBytes)
{
    auto correction = create<ITailingCorrection>(CLSID_TailingCorrection);
    ULARGE_INTEGER size{};
    comQuery<IPersistStreamInit>(correction.get())->GetSizeMax(&size);
    // 20 bytes of header plus three doubles of 8 bytes make 44.
    EXPECT_EQ(size.QuadPart, 44u);
    EXPECT_EQ(isDirty(correction), S_FALSE);
    correction->put_SlopeCorrection(0.0);
    EXPECT_EQ(isDirty(correction), S_OK) << "the value already held still counts";
    correction->put_OffsetCorrection(-0.25);
    auto copy = create<ITailingCorrection>(CLSID_TailingCorrection);
    auto image = saveImage(correction);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    double offset = 0.0;
    copy->get_OffsetCorrection(&offset);
    EXPECT_EQ(offset, -0.25);

    putU32(image, 16, 2);
    // A version above the supported one fails the load, and the number found in the stream appears
    // in the error text.
    EXPECT_EQ(loadImage(copy, image), hresultOf(0xC0040401));
    EXPECT_EQ(takeError().description, "The given stream version (2) is invalid.");
}

} // namespace
} // namespace trace_store_test
