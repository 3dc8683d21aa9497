/*
 * Exercises the SAFEARRAY functions and the SafeArrayValue wrapper: creation, type tags, bounds,
 * element access, locks, resizing, copying and typed reading. Most arrays belong to a guard or a
 * wrapper that destroys them at the end of their scope, which works only when no lock is left.
 * Ownership is made visible by stack objects that count their references and by comparing string
 * addresses. The element functions copy in and out, so callers keep what they own, while a view
 * reads in place and holds a lock as long as it lives.
 */
#include "platform/com/ComError.h"
#include "platform/com/Interfaces.h"
#include "platform/com/SafeArrayValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A stack object that only counts its references.
class CountedUnknown : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = riid == IID_IUnknown ? this : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    // Reaching zero deletes nothing, since the object lives on the test's stack. That also lets a
    // test read the count after an array has let go of it.
    ULONG Release() override { return --m_refs; }
    ULONG refs() const { return m_refs; }

private:
    // The first reference stands for the test itself, so a count of 1 means that nothing else
    // holds the object.
    ULONG m_refs = 1;
};

// Destroys the array at the end of a test.
struct ArrayGuard {
    // Objects that the array refers to must be declared before the guard: locals are destroyed in
    // reverse order, and destroying the array calls Release on its elements.
    SAFEARRAY* array;
    // A leftover lock makes the destruction fail and so the test. A null array passes, because
    // destroying null succeeds.
    ~ArrayGuard() { EXPECT_EQ(SafeArrayDestroy(array), S_OK); }
};

TEST(SafeArrayCreate, SetsElementSizeFeaturesAndVartype)
{
    struct Case {
        VARTYPE vt;
        ULONG size;
        // The flag beyond FADF_HAVEVARTYPE that marks elements needing release or deep copying; 0
        // for plain numbers.
        USHORT typeFeature;
    };
    // String and interface elements follow the pointer width of the build, while a VARIANT is
    // expected to take 16 bytes.
    const Case cases[] = {
        {VT_I1, 1, 0},
        {VT_UI1, 1, 0},
        {VT_I2, 2, 0},
        {VT_BOOL, 2, 0},
        {VT_I4, 4, 0},
        {VT_R4, 4, 0},
        {VT_ERROR, 4, 0},
        {VT_R8, 8, 0},
        {VT_CY, 8, 0},
        {VT_DATE, 8, 0},
        {VT_I8, 8, 0},
        {VT_BSTR, sizeof(void*), FADF_BSTR},
        {VT_UNKNOWN, sizeof(void*), FADF_UNKNOWN},
        {VT_DISPATCH, sizeof(void*), FADF_DISPATCH},
        {VT_VARIANT, 16, FADF_VARIANT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vt);
        ArrayGuard guard{SafeArrayCreateVector(c.vt, 0, 2)};
        ASSERT_NE(guard.array, nullptr);
        EXPECT_EQ(SafeArrayGetElemsize(guard.array), c.size);
        EXPECT_EQ(guard.array->fFeatures, FADF_HAVEVARTYPE | c.typeFeature);
        VARTYPE vt = VT_EMPTY;
        EXPECT_EQ(SafeArrayGetVartype(guard.array, &vt), S_OK);
        EXPECT_EQ(vt, c.vt);
        // Code written for Windows reads the type from just before the descriptor.
        EXPECT_EQ(reinterpret_cast<const DWORD*>(guard.array)[-1], c.vt);
    }
}

TEST(SafeArrayCreate, RefusesWhatItCannotHold)
{
    const SAFEARRAYBOUND bound{2, 0};
    const VARTYPE refused[] = {VT_EMPTY, VT_NULL, VT_DECIMAL, VT_RECORD, VT_ARRAY | VT_I4, 0x0FFF};
    for (VARTYPE vt : refused) {
        SCOPED_TRACE(vt);
        EXPECT_EQ(SafeArrayCreate(vt, 1, &bound), nullptr);
    }
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 1, nullptr), nullptr);
    // 0xFFFFFFFF elements of 16 bytes are 68719476720 bytes, more than 32 bits can hold. A product
    // cut to 32 bits would look like a size just under 4 GiB.
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, 0, 0xFFFFFFFF), nullptr) << "64 GiB is refused, not attempted";
    // 0x10000 times 0x10000 is 2^32 elements. In 32-bit arithmetic that wraps to 0, and the array
    // would pass for an empty one.
    const SAFEARRAYBOUND huge[] = {{0x10000, 0}, {0x10000, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, huge), nullptr);
}

TEST(SafeArrayGetVartype, FallsBackOnTheFeatureFlags)
{
    struct Case {
        USHORT features;
        HRESULT hr;
        VARTYPE vt;
    };
    const Case cases[] = {
        {0, E_INVALIDARG, VT_EMPTY},
        {FADF_BSTR, S_OK, VT_BSTR},
        {FADF_UNKNOWN, S_OK, VT_UNKNOWN},
        {FADF_DISPATCH, S_OK, VT_DISPATCH},
        {FADF_VARIANT, S_OK, VT_VARIANT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features);
        SAFEARRAY* array = nullptr;
        // This call is given no element type, so the flags set by hand are the only hint that
        // SafeArrayGetVartype has.
        ASSERT_EQ(SafeArrayAllocDescriptor(1, &array), S_OK);
        array->fFeatures = c.features;
        // Starts as a real type, so the failing row shows that the output is reset to VT_EMPTY.
        VARTYPE vt = VT_I4;
        EXPECT_EQ(SafeArrayGetVartype(array, &vt), c.hr);
        EXPECT_EQ(vt, c.vt);
        EXPECT_EQ(SafeArrayDestroyDescriptor(array), S_OK);
    }
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(nullptr, &vt), E_INVALIDARG);

    SAFEARRAY* described = nullptr;
    // The Ex form records the type, so no type flag is needed to find VT_R8 again.
    ASSERT_EQ(SafeArrayAllocDescriptorEx(VT_R8, 1, &described), S_OK);
    EXPECT_EQ(SafeArrayGetVartype(described, &vt), S_OK);
    EXPECT_EQ(vt, VT_R8);
    EXPECT_EQ(described->pvData, nullptr) << "a descriptor has no data yet";
    // Destroying must also cope with a descriptor whose data was never allocated.
    EXPECT_EQ(SafeArrayDestroy(described), S_OK);
}

TEST(SafeArrayBounds, OneDimensionWithALowerBound)
{
    // Lower bound 5 and three elements give the upper bound 5 + 3 - 1 = 7.
    ArrayGuard guard{SafeArrayCreateVector(VT_I4, 5, 3)};
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetDim(guard.array), 1u);
    EXPECT_EQ(SafeArrayGetLBound(guard.array, 1, &bound), S_OK);
    EXPECT_EQ(bound, 5);
    EXPECT_EQ(SafeArrayGetUBound(guard.array, 1, &bound), S_OK);
    EXPECT_EQ(bound, 7);
    // Dimensions are numbered from 1, so for a vector both 0 and 2 are out of range.
    EXPECT_EQ(SafeArrayGetLBound(guard.array, 0, &bound), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(guard.array, 2, &bound), DISP_E_BADINDEX);

    struct Case {
        LONG index;
        HRESULT hr;
    };
    // The last index is the smallest LONG, written as a difference because 2147483648 does not fit
    // a 32-bit LONG. Taking the lower bound 5 from it overflows in 32 bits, so the range check has
    // to hold for that as well.
    const Case cases[] = {{4, DISP_E_BADINDEX}, {5, S_OK}, {7, S_OK}, {8, DISP_E_BADINDEX}, {-2147483647 - 1, DISP_E_BADINDEX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Each slot stores its own index, so a read from a wrong offset would show up as a wrong
        // value.
        LONG value = c.index;
        EXPECT_EQ(SafeArrayPutElement(guard.array, &c.index, &value), c.hr);
        LONG read = 0;
        EXPECT_EQ(SafeArrayGetElement(guard.array, &c.index, &read), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(read, c.index);
        }
    }
}

TEST(SafeArrayBounds, EmptyVectorHasAnUpperBoundBelowItsLowerBound)
{
    ArrayGuard guard{SafeArrayCreateVector(VT_R8, 0, 0)};
    LONG bound = 0;
    // The upper bound is 0 + 0 - 1 = -1, so a loop from the lower to the upper bound does not run
    // at all.
    EXPECT_EQ(SafeArrayGetUBound(guard.array, 1, &bound), S_OK);
    EXPECT_EQ(bound, -1);
    void* data = nullptr;
    EXPECT_EQ(SafeArrayAccessData(guard.array, &data), S_OK);
    // Even without elements the data pointer is not null, so a caller need not take an empty
    // vector for a failed access.
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(SafeArrayUnaccessData(guard.array), S_OK);
}

// Left dimension 1..3, right dimension -1..0: the leftmost index varies fastest in memory.
class SafeArrayTwoDimensions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bounds are passed from left to right, each as a count and a lower bound.
        const SAFEARRAYBOUND bounds[] = {{3, 1}, {2, -1}};
        m_array = SafeArrayCreate(VT_I4, 2, bounds);
        ASSERT_NE(m_array, nullptr);
        for (LONG right = -1; right <= 0; ++right) {
            for (LONG left = 1; left <= 3; ++left) {
                const LONG indices[] = {left, right};
                // Each value names its cell: left 2 and right -1 give 19.
                const LONG value = left * 10 + right;
                ASSERT_EQ(SafeArrayPutElement(m_array, indices, &value), S_OK);
            }
        }
    }
    void TearDown() override { EXPECT_EQ(SafeArrayDestroy(m_array), S_OK); }

    std::vector<LONG> memory()
    {
        LONG* data = nullptr;
        EXPECT_EQ(SafeArrayAccessData(m_array, reinterpret_cast<void**>(&data)), S_OK);
        // The left count is fixed at 3, and the right one is read from the descriptor because a
        // redim changes it. The values are copied out before the lock is given back.
        std::vector<LONG> values(data, data + 3 * m_array->rgsabound[0].cElements);
        SafeArrayUnaccessData(m_array);
        return values;
    }

    SAFEARRAY* m_array = nullptr;
};

TEST_F(SafeArrayTwoDimensions, BoundsAreKeptRightToLeft)
{
    // The descriptor stores the bounds in reverse, so entry 0 is the right dimension. The bound
    // functions below count from the left, where dimension 1 is the left one.
    EXPECT_EQ(m_array->rgsabound[0].cElements, 2u);
    EXPECT_EQ(m_array->rgsabound[0].lLbound, -1);
    EXPECT_EQ(m_array->rgsabound[1].cElements, 3u);
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(m_array, 1, &bound), S_OK);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(SafeArrayGetUBound(m_array, 2, &bound), S_OK);
    EXPECT_EQ(bound, 0);
    // First the slice for right -1, which is 9, 19, 29, then the one for right 0.
    EXPECT_EQ(memory(), std::vector<LONG>({9, 19, 29, 10, 20, 30}));

    const LONG outside[] = {0, 0};
    LONG value = 0;
    EXPECT_EQ(SafeArrayGetElement(m_array, outside, &value), DISP_E_BADINDEX);
    // Left -1 lies below its lower bound 1 and right 1 above its upper bound 0, so an index list
    // in the wrong order is caught here.
    const LONG swapped[] = {-1, 1};
    EXPECT_EQ(SafeArrayGetElement(m_array, swapped, &value), DISP_E_BADINDEX);
}

TEST_F(SafeArrayTwoDimensions, RedimChangesTheRightmostDimensionAndKeepsWholeSlices)
{
    // The right dimension varies slowest, so one more step adds three elements at the end and
    // moves none. The new ones start as zero.
    const SAFEARRAYBOUND grown{3, -1};
    ASSERT_EQ(SafeArrayRedim(m_array, &grown), S_OK);
    EXPECT_EQ(memory(), std::vector<LONG>({9, 19, 29, 10, 20, 30, 0, 0, 0}));
    // One slice is left, and the new lower bound renumbers it: what was right index -1 is now 5.
    const SAFEARRAYBOUND shrunk{1, 5};
    ASSERT_EQ(SafeArrayRedim(m_array, &shrunk), S_OK);
    EXPECT_EQ(memory(), std::vector<LONG>({9, 19, 29}));
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(m_array, 2, &bound), S_OK);
    EXPECT_EQ(bound, 5);
}

TEST(SafeArrayLocks, CountAndBlockDestruction)
{
    // Held without a guard, because the test destroys the array itself and expects the earlier
    // attempts to be refused.
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
    const SAFEARRAYBOUND bound{4, 0};
    EXPECT_EQ(SafeArrayLock(array), S_OK);
    void* data = nullptr;
    EXPECT_EQ(SafeArrayAccessData(array, &data), S_OK);
    EXPECT_EQ(data, array->pvData);
    // SafeArrayLock and SafeArrayAccessData raise the same count, so each needs its own
    // counterpart before the array can go.
    EXPECT_EQ(array->cLocks, 2u);

    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayDestroyData(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayDestroyDescriptor(array), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayRedim(array, &bound), DISP_E_ARRAYISLOCKED);
    // The refused redim must leave the bounds as they were.
    EXPECT_EQ(array->rgsabound[0].cElements, 1u);

    const LONG index = 0;
    const Bstr text(u"still writable");
    // For strings the BSTR itself is passed, not the address of a variable that holds it.
    EXPECT_EQ(SafeArrayPutElement(array, &index, text.get()), S_OK) << "elements may change while locked";
    EXPECT_EQ(array->cLocks, 2u);

    EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
    EXPECT_EQ(SafeArrayUnlock(array), S_OK);
    // One unlock too many is reported instead of taking the count below zero.
    EXPECT_EQ(SafeArrayUnlock(array), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    EXPECT_EQ(SafeArrayLock(nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

TEST(SafeArrayRedim, ShrinkingReleasesTheDroppedElements)
{
    CountedUnknown first;
    CountedUnknown second;
    {
        ArrayGuard objects{SafeArrayCreateVector(VT_UNKNOWN, 0, 2)};
        const LONG i0 = 0;
        const LONG i1 = 1;
        // Interface pointers too are passed directly. The array adds a reference of its own, which
        // makes two with the test's.
        SafeArrayPutElement(objects.array, &i0, static_cast<IUnknown*>(&first));
        SafeArrayPutElement(objects.array, &i1, static_cast<IUnknown*>(&second));
        const SAFEARRAYBOUND one{1, 0};
        ASSERT_EQ(SafeArrayRedim(objects.array, &one), S_OK);
        // The kept element still has the array's reference, while the one cut off is back to the
        // test's own.
        EXPECT_EQ(first.refs(), 2u);
        EXPECT_EQ(second.refs(), 1u);
    }
    EXPECT_EQ(first.refs(), 1u);

    // Left for the leak checker: a dropped BSTR must be freed.
    ArrayGuard texts{SafeArrayCreateVector(VT_BSTR, 0, 2)};
    const LONG last = 1;
    const Bstr dropped(u"dropped");
    SafeArrayPutElement(texts.array, &last, dropped.get());
    const SAFEARRAYBOUND one{1, 0};
    ASSERT_EQ(SafeArrayRedim(texts.array, &one), S_OK);
    // Growing again brings slot 1 back. It must come up empty: the old string was freed by the
    // shrinking, and a stale pointer would be freed again with the array.
    const SAFEARRAYBOUND two{2, 0};
    ASSERT_EQ(SafeArrayRedim(texts.array, &two), S_OK);
    BSTR grown = nullptr;
    EXPECT_EQ(SafeArrayGetElement(texts.array, &last, &grown), S_OK);
    EXPECT_EQ(grown, nullptr) << "new elements start empty";
}

TEST(SafeArrayElements, AreCopiedInAndOut)
{
    ArrayGuard texts{SafeArrayCreateVector(VT_BSTR, 0, 1)};
    const LONG index = 0;
    Bstr original(u"copy me");
    ASSERT_EQ(SafeArrayPutElement(texts.array, &index, original.get()), S_OK);
    // Reads the slot directly, past the element functions, to learn the address the array really
    // stores.
    BSTR stored = *static_cast<BSTR*>(texts.array->pvData);
    EXPECT_NE(stored, original.get());
    Bstr read;
    // The string read is a further copy, owned by read and freed with it.
    ASSERT_EQ(SafeArrayGetElement(texts.array, &index, read.put()), S_OK);
    EXPECT_NE(read.get(), stored);
    EXPECT_EQ(read, original);
    // Source and slot are the same string here, so it has to be copied before the old one is
    // freed. The address in stored may be stale afterwards and is not used again.
    EXPECT_EQ(SafeArrayPutElement(texts.array, &index, stored), S_OK) << "putting an element onto itself";
    EXPECT_EQ(SafeArrayPutElement(texts.array, &index, nullptr), S_OK) << "a null BSTR is a value";

    CountedUnknown first;
    CountedUnknown second;
    {
        ArrayGuard objects{SafeArrayCreateVector(VT_UNKNOWN, 0, 1)};
        ASSERT_EQ(SafeArrayPutElement(objects.array, &index, static_cast<IUnknown*>(&first)), S_OK);
        EXPECT_EQ(first.refs(), 2u);
        ASSERT_EQ(SafeArrayPutElement(objects.array, &index, static_cast<IUnknown*>(&second)), S_OK);
        // Overwriting a slot releases the object it held before.
        EXPECT_EQ(first.refs(), 1u);
        IUnknown* out = nullptr;
        ASSERT_EQ(SafeArrayGetElement(objects.array, &index, &out), S_OK);
        EXPECT_EQ(out, &second);
        // One reference each for the test, the slot and out. The caller of SafeArrayGetElement has
        // to release the one it received.
        EXPECT_EQ(second.refs(), 3u);
        out->Release();
    }
    EXPECT_EQ(second.refs(), 1u);

    ArrayGuard variants{SafeArrayCreateVector(VT_VARIANT, 0, 1)};
    const Variant text(u"inside");
    ASSERT_EQ(SafeArrayPutElement(variants.array, &index, text.get()), S_OK);
    Variant out;
    ASSERT_EQ(SafeArrayGetElement(variants.array, &index, out.get()), S_OK);
    // The copy goes into the variant: its string is duplicated as well, not just the pointer to
    // it.
    EXPECT_NE(out.bstrValue(), text.bstrValue());
    EXPECT_EQ(Bstr(out.bstrValue()).view(), u"inside");

    LONG number = 0;
    EXPECT_EQ(SafeArrayGetElement(texts.array, &index, nullptr), E_INVALIDARG);
    EXPECT_EQ(SafeArrayPutElement(nullptr, &index, &number), E_INVALIDARG);
}

TEST(SafeArrayCopy, IsDeep)
{
    CountedUnknown object;
    // Lower bound 2 with three elements makes 2, 3 and 4 the valid indices.
    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 2, 3);
    const LONG i2 = 2;
    const LONG i3 = 3;
    const LONG i4 = 4;
    const Variant text(u"deep");
    const Variant unknown(static_cast<IUnknown*>(&object));
    // A variant of type VT_BSTR whose pointer is null. The copy must keep this apart from an empty
    // variant and from a string of length zero.
    const Variant nullText(Bstr{});
    SafeArrayPutElement(variants, &i2, text.get());
    SafeArrayPutElement(variants, &i3, unknown.get());
    SafeArrayPutElement(variants, &i4, nullText.get());
    // The test, the variant unknown and the array's own copy of that variant hold one reference
    // each.
    EXPECT_EQ(object.refs(), 3u);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(variants, &copy), S_OK);
    // The copied variant takes a fourth reference, so the copy stays usable once the source is
    // destroyed.
    EXPECT_EQ(object.refs(), 4u);
    EXPECT_EQ(SafeArrayDestroy(variants), S_OK);
    EXPECT_EQ(object.refs(), 3u);

    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(copy, 1, &bound), S_OK);
    EXPECT_EQ(bound, 2);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
    EXPECT_EQ(vt, VT_VARIANT);
    // The temporary wrapper takes over copy and destroys it at the end of this statement. The
    // vector holds its own values, and copy must not be used again until it has been assigned
    // anew.
    const auto values = SafeArrayValue(copy).toVector<Variant>();
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(Bstr((*values)[0].bstrValue()).view(), u"deep");
    EXPECT_EQ((*values)[1].unknownValue(), &object);
    EXPECT_EQ((*values)[2].vt(), VT_BSTR);
    EXPECT_EQ((*values)[2].bstrValue(), nullptr) << "a null string stays null";

    // Copying no array succeeds and yields null; only a missing place for the result is an error.
    EXPECT_EQ(SafeArrayCopy(nullptr, &copy), S_OK);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(SafeArrayCopy(nullptr, nullptr), E_INVALIDARG);
}

TEST(SafeArrayCopy, PlainElementsKeepEveryValueAndShape)
{
    const SAFEARRAYBOUND bounds[] = { { 3, 1 }, { 4, -2 } };
    ArrayGuard source { SafeArrayCreate(VT_I4, 2, bounds) };
    ASSERT_NE(source.array, nullptr);
    // Keeps the source locked during the copy, which must work all the same. It is declared after
    // the guard and so unlocks before the guard destroys the array.
    SafeArrayValue::Access data(source.array);
    auto* numbers = static_cast<std::int32_t*>(data.data());
    // Twelve distinct values from 3 down to -74, so an element that is lost or moved changes the
    // comparison.
    for (std::int32_t i = 0; i < 12; ++i)
        numbers[i] = -7 * i + 3;

    SAFEARRAY* copied = nullptr;
    ASSERT_EQ(SafeArrayCopy(source.array, &copied), S_OK);
    ArrayGuard copy { copied };
    EXPECT_EQ(SafeArrayGetDim(copy.array), 2u);
    for (UINT dim = 1; dim <= 2; ++dim) {
        LONG low = 0;
        LONG high = 0;
        EXPECT_EQ(SafeArrayGetLBound(copy.array, dim, &low), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(copy.array, dim, &high), S_OK);
        EXPECT_EQ(low, bounds[dim - 1].lLbound) << "dimension " << dim;
        // For the second dimension the bounds are -2 and 1, which gives 1 + 2 + 1 = 4 elements.
        EXPECT_EQ(high - low + 1, static_cast<LONG>(bounds[dim - 1].cElements)) << "dimension " << dim;
    }
    SafeArrayValue::Access copiedData(copy.array);
    // Compares all 3 * 4 elements as one flat run, so their order in memory has to match too.
    EXPECT_TRUE(std::equal(numbers, numbers + 12, static_cast<const std::int32_t*>(copiedData.data())));
}

// Left unset only where nothing is owned: strings, objects and variants start as nothing, so
// that destroying the array before every slot is written releases nothing that is not there.
TEST(SafeArrayCreateVectorForOverwrite, OwningElementsStillStartAsNothing)
{
    ArrayGuard texts { SafeArrayCreateVectorForOverwrite(VT_BSTR, 0, 3) };
    ArrayGuard objects { SafeArrayCreateVectorForOverwrite(VT_UNKNOWN, 0, 3) };
    ArrayGuard variants { SafeArrayCreateVectorForOverwrite(VT_VARIANT, 0, 3) };
    for (SAFEARRAY* array : { texts.array, objects.array, variants.array }) {
        ASSERT_NE(array, nullptr);
        SafeArrayValue::Access data(array);
        const auto* bytes = static_cast<const unsigned char*>(data.data());
        // All bytes zero is the empty state for each of these kinds: a null string, a null
        // interface pointer and a variant of type VT_EMPTY.
        EXPECT_TRUE(std::all_of(bytes, bytes + 3 * array->cbElements, [](unsigned char b) { return b == 0; }));
    }

    // Only the shape is checked here. The numbers themselves are unset until someone writes them,
    // so their values must not be read or relied on.
    ArrayGuard numbers { SafeArrayCreateVectorForOverwrite(VT_R8, 5, 4) };
    ASSERT_NE(numbers.array, nullptr);
    LONG low = 0;
    LONG high = 0;
    EXPECT_EQ(SafeArrayGetLBound(numbers.array, 1, &low), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(numbers.array, 1, &high), S_OK);
    EXPECT_EQ(low, 5);
    // 5 + 4 - 1 = 8.
    EXPECT_EQ(high, 8);
    EXPECT_EQ(SafeArrayGetElemsize(numbers.array), sizeof(double));
    EXPECT_EQ(SafeArrayCreateVectorForOverwrite(VT_EMPTY, 0, 1), nullptr);
}

TEST(SafeArrayCopyData, ReplacesTheDestinationsElements)
{
    const Bstr a(u"a");
    const Bstr b(u"b");
    const LONG index = 0;
    ArrayGuard source{SafeArrayCreateVector(VT_BSTR, 0, 1)};
    // The destination keeps its own lower bound, so its single element is still index 7 after the
    // copy.
    ArrayGuard destination{SafeArrayCreateVector(VT_BSTR, 7, 1)};
    SafeArrayPutElement(source.array, &index, a.get());
    const LONG seven = 7;
    // Fills the slot first, so the copy has an old string to free.
    SafeArrayPutElement(destination.array, &seven, b.get());
    ASSERT_EQ(SafeArrayCopyData(source.array, destination.array), S_OK) << "the counts match, the bounds need not";
    Bstr read;
    SafeArrayGetElement(destination.array, &seven, read.put());
    EXPECT_EQ(read, a);

    ArrayGuard longer{SafeArrayCreateVector(VT_BSTR, 0, 2)};
    ArrayGuard numbers{SafeArrayCreateVector(VT_I4, 0, 1)};
    ArrayGuard pointers{SafeArrayCreateVector(VT_UNKNOWN, 0, 1)};
    // The counts must agree: one element does not go into an array of two, not even partly.
    EXPECT_EQ(SafeArrayCopyData(source.array, longer.array), E_INVALIDARG);
    EXPECT_EQ(SafeArrayCopyData(source.array, numbers.array), E_INVALIDARG);
    EXPECT_EQ(SafeArrayCopyData(source.array, pointers.array), E_INVALIDARG) << "same size, other kind";
    // Copying an array onto itself must not free the elements before they are read.
    EXPECT_EQ(SafeArrayCopyData(source.array, source.array), S_OK);
    EXPECT_EQ(SafeArrayCopyData(nullptr, source.array), E_INVALIDARG);
}

TEST(SafeArrayValue, VectorsRoundTripWithTheirLowerBound)
{
    const std::vector<double> samples{0.5, -1.25, 3.0};
    // The second argument is the lower bound; without it the vector starts at 0, as the arrays
    // indexed from 0 further down show.
    const auto array = SafeArrayValue::fromSpan<double>(samples, 3);
    ASSERT_TRUE(array);
    EXPECT_EQ(array.vartype(), VT_R8);
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(array.lowerBound(), 3);
    // toVector gives an optional, so this comparison also fails when nothing could be read.
    EXPECT_EQ(array.toVector<double>(), samples);
    EXPECT_FALSE(array.toVector<float>().has_value()) << "the element type must match";

    const std::vector<std::uint8_t> none;
    const auto empty = SafeArrayValue::fromSpan<std::uint8_t>(none);
    // An empty array gives an empty vector, which differs from the empty optional of a refused
    // read.
    EXPECT_EQ(empty.toVector<std::uint8_t>(), none);

    const std::vector<Bstr> texts{Bstr(u"x"), Bstr(), Bstr(u"")};
    const auto textArray = SafeArrayValue::fromSpan<Bstr>(texts);
    EXPECT_EQ(textArray.vartype(), VT_BSTR);
    EXPECT_EQ(textArray.toVector<Bstr>(), texts);

    const std::vector<Variant> mixed{Variant(1), Variant(u"two"), Variant()};
    const auto variantArray = SafeArrayValue::fromSpan<Variant>(mixed);
    const auto variants = variantArray.toVector<Variant>();
    ASSERT_TRUE(variants.has_value());
    ASSERT_EQ(variants->size(), 3u);
    EXPECT_EQ((*variants)[0].int32Value(), 1);
    EXPECT_EQ(Bstr((*variants)[1].bstrValue()).view(), u"two");
    EXPECT_EQ((*variants)[2].vt(), VT_EMPTY);

    // A single element in all, yet it is refused: the number of dimensions decides, not the number
    // of elements.
    const SAFEARRAYBOUND bounds[] = {{1, 0}, {1, 0}};
    const SafeArrayValue square(SafeArrayCreate(VT_R8, 2, bounds));
    EXPECT_FALSE(square.toVector<double>().has_value()) << "only vectors";
    EXPECT_FALSE(SafeArrayValue().toVector<double>().has_value());
}

TEST(SafeArrayValue, AccessHoldsTheLockAndCopiesAreDeep)
{
    const std::int32_t values[] = {4, 5};
    auto array = SafeArrayValue::fromSpan<std::int32_t>(values);
    {
        const auto access = array.access();
        ASSERT_TRUE(access);
        EXPECT_EQ(array.get()->cLocks, 1u);
        // Writes into the array itself. The copy made below therefore starts with 40 and not with
        // the 4 it was built from.
        static_cast<std::int32_t*>(access.data())[0] = 40;
    }
    EXPECT_EQ(array.get()->cLocks, 0u);

    const SafeArrayValue copy(array);
    EXPECT_NE(copy.get(), array.get());
    EXPECT_EQ(copy.toVector<std::int32_t>(), std::vector<std::int32_t>({40, 5}));

    // detach passes ownership to the caller and leaves the wrapper empty. The next wrapper takes
    // the array over, so it is destroyed once.
    SAFEARRAY* raw = array.detach();
    EXPECT_FALSE(array);
    SafeArrayValue adopted(raw);
    *adopted.put() = SafeArrayCreateVector(VT_I4, 0, 1);
    // The array taken over had two elements, so a size of 1 shows that the one stored through put
    // has replaced it.
    EXPECT_EQ(adopted.size(), 1u);
}

// A hand-built vector that records no element type, as some script callers pass.
SAFEARRAY* untypedVector(UINT elementSize, ULONG count)
{
    SAFEARRAY* array = nullptr;
    if (FAILED(SafeArrayAllocDescriptor(1, &array)))
        return nullptr;
    // The size of the data is computed from the element size and the bounds, so both must be set
    // before the data is allocated.
    array->cbElements = elementSize;
    array->rgsabound[0] = {count, 0};
    if (FAILED(SafeArrayAllocData(array))) {
        // At this point only the descriptor exists, so it alone is freed.
        SafeArrayDestroyDescriptor(array);
        return nullptr;
    }
    return array;
}

TEST(SafeArrayView, ReadsOnlyVectorsOfItsElementType)
{
    const std::uint16_t samples[] = {7, 65535, 0};
    const auto words = SafeArrayValue::fromSpan<std::uint16_t>(samples, 4);
    const auto none = SafeArrayValue::fromSpan<std::uint16_t>({});
    // The vector is a temporary that ends with this statement; the array holds its own copy of the
    // numbers.
    const auto doubles = SafeArrayValue::fromSpan<double>(std::vector<double>{1.0, 2.0, 3.0});
    const auto shorts = SafeArrayValue::fromSpan<std::int16_t>(std::vector<std::int16_t>{1, 2, 3});
    const SAFEARRAYBOUND bounds[] = {{3, 0}, {1, 0}};
    const SafeArrayValue matrix(SafeArrayCreate(VT_UI2, 2, bounds));
    const SafeArrayValue untyped(untypedVector(sizeof(std::uint16_t), 3));
    const SafeArrayValue untypedBytes(untypedVector(1, 3));
    // A creation that failed would leave a null array, and its row would then test the same as the
    // row without an array.
    ASSERT_TRUE(words && none && doubles && shorts && matrix && untyped && untypedBytes);

    struct Case {
        const char* what;
        // A reference, because copying a SafeArrayValue makes a new array with a lock count of its
        // own, and the checks are about the original.
        const SafeArrayValue& array;
        // Says what to do with an array that records no type: refuse it, or accept it when its
        // elements are as wide as the requested ones. Width alone never overrules a recorded type,
        // as the row with signed elements shows.
        UntypedArrays untyped;
        HRESULT status;
        ULONG count;
    };
    const SafeArrayValue nothing;
    const Case cases[] = {
        {"its own elements", words, UntypedArrays::Refused, S_OK, 3},
        {"an empty vector", none, UntypedArrays::Refused, S_OK, 0},
        {"elements of another width", doubles, UntypedArrays::Refused, DISP_E_TYPEMISMATCH, 0},
        {"signed elements of the same width", shorts, UntypedArrays::Refused, DISP_E_TYPEMISMATCH, 0},
        {"two dimensions", matrix, UntypedArrays::Refused, DISP_E_BADINDEX, 0},
        {"no array", nothing, UntypedArrays::Refused, E_POINTER, 0},
        {"no recorded type, refused", untyped, UntypedArrays::Refused, DISP_E_TYPEMISMATCH, 0},
        {"no recorded type, as wide", untyped, UntypedArrays::ByElementSize, S_OK, 3},
        {"no recorded type, narrower", untypedBytes, UntypedArrays::ByElementSize, DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = c.array.view<std::uint16_t>(c.untyped);
        EXPECT_EQ(view.status(), c.status);
        EXPECT_EQ(static_cast<bool>(view), SUCCEEDED(c.status));
        if (FAILED(c.status)) {
            // Asking for a view does not throw; it stores the status, and values raises it as an
            // exception. Callers can thus test the status first or let the error travel.
            EXPECT_THROW(view.values(), ComError);
            // The row without an array has no descriptor to look at.
            if (c.array) {
                EXPECT_EQ(c.array.get()->cLocks, 0u) << "a refused array stays unlocked";
            }
            continue;
        }
        EXPECT_EQ(view.values().size(), c.count);
        EXPECT_EQ(c.array.get()->cLocks, 1u) << "locked while viewed";
    }
    // A second pass, since each view lived until the end of its round and its lock could not be
    // seen to go there.
    for (const auto& c : cases) {
        if (c.array) {
            EXPECT_EQ(c.array.get()->cLocks, 0u) << c.what << ": unlocked when the view goes";
        }
    }

    const auto view = words.view<std::uint16_t>();
    EXPECT_TRUE(std::ranges::equal(view.values(), samples));
    EXPECT_EQ(view.values().data(), words.get()->pvData) << "read in place, not copied";
    // The lower bound given to fromSpan is kept in the array and passed on by the view, while the
    // values themselves are indexed from 0.
    EXPECT_EQ(view.lowerBound(), 4);
    try {
        (void)doubles.view<std::uint16_t>().values();
        // Reached only when no exception was thrown; without it the test would pass silently in
        // that case.
        ADD_FAILURE() << "a wrong element type must raise";
    } catch (const ComError& error) {
        // The exception carries the same code that the view's status reports.
        EXPECT_EQ(error.code(), DISP_E_TYPEMISMATCH);
    }
}

} // namespace
