/*
 * These tests drive the server's fibre, fibre list, document and binary block classes through
 * their COM interfaces and check what callers see: result codes, stored values and whether a call
 * counts as a change. The typed interfaces and their underscore-named dispatch twins are often
 * used on one object, because the two getters behave differently when a field is empty. Objects
 * come from create, and state is compared through the shared isDirty, saveImage and loadImage
 * helpers. The last test loads the server library directly and needs no object to be alive in the
 * process.
 */
#include "TraceStoreTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <dlfcn.h>

#include <thread>

namespace trace_store_test {
namespace {

LONG countOf(IFiberCollection* list)
{
    // Starts at -1, which no real list length equals, so a getter that fails without writing
    // cannot pass for an empty list.
    LONG count = -1;
    EXPECT_EQ(list->get_Count(&count), S_OK);
    return count;
}

ComPtr<IFiber> fiberNamed(const char16_t* identifier)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    fiber->put_Identifier(Bstr(identifier));
    return fiber;
}

std::string identifierOf(IFiberCollection* list, LONG index)
{
    ComPtr<IFiber> fiber;
    EXPECT_EQ(list->get_Item(index, fiber.put()), S_OK);
    Bstr text;
    // EXPECT does not stop the function, so a failed get_Item still arrives here with a null
    // fibre.
    if (fiber)
        fiber->get_Identifier(text.put());
    return text.utf8();
}

TEST(Strings, APutKeepsTheTextUpToItsFirstNulAndAGetOfNullIsEmpty)
{
    auto job = create<IJobInformation>(CLSID_JobInformation);
    Bstr text;
    ASSERT_EQ(job->get_UserNameA(text.put()), S_OK);
    EXPECT_FALSE(text.isNull());
    EXPECT_EQ(text.length(), 0u);

    // The explicit length 7 (3 letters, the NUL, 3 letters) matters: a view built from the bare
    // literal would end at the NUL and never carry "Bob" into the setter.
    job->put_UserNameA(Bstr(std::u16string_view(u"Ann\0Bob", 7)));
    job->get_UserNameA(text.put());
    EXPECT_EQ(text.utf8(), "Ann");
}

TEST(Fiber, CodesAreStoredUncheckedAndChangesCount)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    EXPECT_EQ(isDirty(fiber), S_FALSE);
    // Neither 99 nor -5 is rejected, and both must come back from a saved and reloaded copy; the
    // negative one also shows that the sign survives the stream.
    ASSERT_EQ(fiber->put_FiberCode(static_cast<EFiberCode>(99)), S_OK);
    ASSERT_EQ(fiber->put_Origin(static_cast<EOrigin>(-5)), S_OK);
    EXPECT_EQ(isDirty(fiber), S_OK);
    auto copy = create<IFiber>(CLSID_Fiber);
    ASSERT_EQ(loadImage(copy, saveImage(fiber)), S_OK);
    EFiberCode code{};
    EOrigin origin{};
    copy->get_FiberCode(&code);
    copy->get_Origin(&origin);
    EXPECT_EQ(code, 99);
    EXPECT_EQ(origin, -5);
}

TEST(Fiber, ADispatchTraceListGetterOfAnEmptyFiberKeepsNothing)
{
    auto fiber = create<_IFiber>(CLSID_Fiber);
    ComPtr<IDispatch> traces;
    // The dispatch getter succeeds on a fibre with no traces, yet the typed getter on the same
    // object must afterwards still report none, and the fibre must stay clean.
    EXPECT_EQ(fiber->get_Traces(traces.put()), S_OK);
    ComPtr<ITraceCollection> held;
    ASSERT_EQ(comQuery<IFiber>(fiber.get())->get_Traces(held.put()), S_OK);
    EXPECT_FALSE(held);
    EXPECT_EQ(isDirty(fiber), S_FALSE);
}

TEST(Fiber, AnObjectOfAnotherKindEmptiesTheTraceList)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    // The cast passes an object of the wrong class under the expected pointer type. The setter can
    // find this out only by querying the object, since just the three IUnknown slots are common to
    // both interfaces. The temporary lives until the end of the full expression, so the pointer is
    // valid for the whole call.
    ASSERT_EQ(fiber->put_Traces(reinterpret_cast<ITraceCollection*>(create<IUnknown>(CLSID_JobInformation).get())), S_OK);
    ComPtr<ITraceCollection> held;
    fiber->get_Traces(held.put());
    EXPECT_FALSE(held);
    // The list was empty before too, so the put itself counts as a change, not a difference in
    // value.
    EXPECT_EQ(isDirty(fiber), S_OK);
}

TEST(FiberCollection, ItemCountAndRemoveAtKeepTheOrder)
{
    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    auto first = fiberNamed(u"a");
    ASSERT_EQ(list->Add(first), S_OK);
    ComPtr<IFiber> same;
    ASSERT_EQ(list->get_Item(0, same.put()), S_OK);
    EXPECT_EQ(same.get(), first.get());
    // With one fibre in the list 0 is the sole valid index; 1 is the first past the end and -1 the
    // first below it.
    for (LONG bad : {1, -1}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(list->get_Item(bad, same.put()), E_INVALIDARG);
        EXPECT_EQ(list->RemoveAt(bad), E_INVALIDARG);
    }
    list->Add(fiberNamed(u"b"));
    list->Add(fiberNamed(u"c"));
    // From a, b, c the removal of slot 0 moves b to 0 and c to 1.
    ASSERT_EQ(list->RemoveAt(0), S_OK);
    EXPECT_EQ(countOf(list), 2);
    EXPECT_EQ(identifierOf(list, 0), "b");
    EXPECT_EQ(identifierOf(list, 1), "c");
    ASSERT_EQ(list->Clear(), S_OK);
    EXPECT_EQ(countOf(list), 0);
}

TEST(FiberCollection, AddRefusesWhatIsNotAFibreThroughEitherInterface)
{
    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    auto job = create<IUnknown>(CLSID_JobInformation);
    EXPECT_EQ(list->Add(reinterpret_cast<IFiber*>(job.get())), E_INVALIDARG);
    EXPECT_EQ(list->Add(static_cast<IFiber*>(nullptr)), E_INVALIDARG);
    // Both interfaces belong to one object, so a fibre added through the dispatch form must show
    // in the count read through the typed one.
    auto dispatch = comQuery<_IFiberCollection>(list.get());
    EXPECT_EQ(dispatch->Add(comQuery<IDispatch>(job.get()).get()), E_INVALIDARG);
    EXPECT_EQ(countOf(list), 0);
    EXPECT_EQ(isDirty(list), S_FALSE);
    EXPECT_EQ(dispatch->Add(comQuery<IDispatch>(create<IUnknown>(CLSID_Fiber).get()).get()), S_OK);
    EXPECT_EQ(countOf(list), 1);
}

TEST(FiberCollection, TheEnumeratorWalksASnapshotOfTheList)
{
    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    list->Add(fiberNamed(u"a"));
    list->Add(fiberNamed(u"b"));
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(list->get__NewEnum(unknown.put()), S_OK);
    auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
    ASSERT_TRUE(enumerator);
    // Clearing between making and reading the enumerator tells the two designs apart: a live view
    // would now yield nothing, a snapshot still yields two.
    list->Clear();

    VARIANT items[3] = {};
    ULONG fetched = 0;
    // Asking for three when two remain returns S_FALSE with the two delivered, so the loop below
    // must go by fetched and not by the array size.
    EXPECT_EQ(enumerator->Next(3, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    for (ULONG i = 0; i < fetched; ++i) {
        EXPECT_EQ(items[i].vt, VT_DISPATCH);
        EXPECT_TRUE(comQuery<IFiber>(items[i].pdispVal));
        // Next hands over a reference with each item, and the fibre stays alive until its VARIANT
        // is cleared.
        VariantClear(&items[i]);
    }
}

TEST(FiberCollection, ConcurrentAddsAndEnumerationsStaySafe)
{
    auto list = create<IFiberCollection>(CLSID_FiberCollection);
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            list->Add(create<IFiber>(CLSID_Fiber));
            // Removal runs at i = 0, 10, ... 190, which is 20 times, each after an add, so slot 0
            // exists. 200 adds less 20 removals leaves 180.
            if (i % 10 == 0)
                list->RemoveAt(0);
        }
    });
    for (int i = 0; i < 200; ++i) {
        ComPtr<IUnknown> unknown;
        ASSERT_EQ(list->get__NewEnum(unknown.put()), S_OK);
        auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
        VARIANT item{};
        // The fetched pointer may be null when one item is asked for. The loop ends although the
        // writer keeps adding, because the snapshot has a fixed length.
        while (enumerator->Next(1, &item, nullptr) == S_OK)
            VariantClear(&item);
    }
    // The count is final only once the writer has ended.
    writer.join();
    EXPECT_EQ(countOf(list), 180);
}

TEST(Document, PutsOfOtherKindsEmptyTheFieldAndCountAChange)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(document->put_Fibers(reinterpret_cast<IFiberCollection*>(create<IUnknown>(CLSID_Fiber).get())), S_OK);
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    EXPECT_FALSE(fibers);
    EXPECT_EQ(isDirty(document), S_OK);
}

TEST(Document, TheDispatchFibersGetterHandsOutAFreshListItDoesNotKeep)
{
    auto document = create<_ITraceStore>(CLSID_TraceStore);
    ComPtr<IDispatch> first;
    ComPtr<IDispatch> second;
    ASSERT_EQ(document->get_Fibers(first.put()), S_OK);
    ASSERT_EQ(document->get_Fibers(second.put()), S_OK);
    ASSERT_TRUE(first);
    EXPECT_FALSE(isSameObject(first, second));
    // The fibre goes into the first list handed out; the document must neither hold that list nor
    // become dirty through it.
    comQuery<IFiberCollection>(first.get())->Add(create<IFiber>(CLSID_Fiber));
    ComPtr<IFiberCollection> held;
    comQuery<ITraceStore>(document.get())->get_Fibers(held.put());
    EXPECT_FALSE(held);
    EXPECT_EQ(isDirty(document), S_FALSE);
}

TEST(Document, LoadingANewImageDropsHeldCollectionsAndTheBlock)
{
    auto document = create<ITraceStore>(CLSID_TraceStore);
    document->put_Fibers(create<IFiberCollection>(CLSID_FiberCollection));
    auto block = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{1, 2});
    comQuery<IBinaryBlock>(document.get())->put_BinaryBlock(block.get());
    // The image comes from a fresh document with no fibres and no block, so loading must replace
    // both fields with nothing and not merge.
    ASSERT_EQ(loadImage(document, saveImage(create<IUnknown>(CLSID_TraceStore))), S_OK);
    ComPtr<IFiberCollection> fibers;
    document->get_Fibers(fibers.put());
    EXPECT_FALSE(fibers);
    SAFEARRAY* bytes = nullptr;
    comQuery<IBinaryBlock>(document.get())->get_BinaryBlock(&bytes);
    EXPECT_EQ(bytes, nullptr);
}

TEST(BinaryBlock, PutChecksTheElementTypeAndKeepsTheBoundsOfAnEqualLength)
{
    auto holder = create<IBinaryBlock>(CLSID_TraceStore);
    auto words = SafeArrayValue::fromSpan<std::int16_t>(std::vector<std::int16_t>{1, 2});
    EXPECT_EQ(holder->put_BinaryBlock(words.get()), E_INVALIDARG);

    // Three bytes with lower bound 5, so the indices run from 5 to 7. The second array has the
    // same length, and after its put the block shows the new bytes under the old bound.
    auto first = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{1, 2, 3}, 5);
    ASSERT_EQ(holder->put_BinaryBlock(first.get()), S_OK);
    auto second = SafeArrayValue::fromSpan<BYTE>(std::vector<BYTE>{7, 8, 9});
    ASSERT_EQ(holder->put_BinaryBlock(second.get()), S_OK);
    SafeArrayValue held;
    ASSERT_EQ(holder->get_BinaryBlock(held.put()), S_OK);
    EXPECT_EQ(held.lowerBound(), 5);
    EXPECT_EQ(held.toVector<BYTE>(), (std::vector<BYTE>{7, 8, 9}));

    // Null is a valid value that removes the block; the getter then succeeds and gives no array.
    ASSERT_EQ(holder->put_BinaryBlock(nullptr), S_OK);
    ASSERT_EQ(holder->get_BinaryBlock(held.put()), S_OK);
    EXPECT_FALSE(held);
}

TEST(BinaryBlock, TheDispatchFormIsAlwaysAByteArray)
{
    auto document = create<_ITraceStore>(CLSID_TraceStore);
    VARIANT value{};
    ASSERT_EQ(document->get_BinaryBlock(&value), S_OK);
    // With no block held, this form yields a zero-length byte array where the typed getter gives
    // null, so a script can treat the result as an array without a check.
    EXPECT_EQ(value.vt, VT_ARRAY | VT_UI1);
    ASSERT_NE(value.parray, nullptr);
    EXPECT_EQ(value.parray->rgsabound[0].cElements, 0u);
    VariantClear(&value);

    VARIANT number{};
    number.vt = VT_I4;
    EXPECT_EQ(document->put_BinaryBlock(number), E_INVALIDARG);
    EXPECT_EQ(takeError().iid, IID__ITraceStore);
}

TEST(Server, CanUnloadOnlyWhenNoObjectIsAlive)
{
    // Opening a library that the process has already loaded gives the same instance, so the answer
    // reflects the objects made by create.
    void* library = ::dlopen(serverPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    auto canUnload = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    {
        auto job = create<IUnknown>(CLSID_JobInformation);
        EXPECT_EQ(canUnload(), S_FALSE);
    }
    // Leaving the block released the job. An object leaked by an earlier test in the same process
    // would turn this into S_FALSE as well.
    EXPECT_EQ(canUnload(), S_OK);
    ::dlclose(library);
}

} // namespace
} // namespace trace_store_test
