#include "TraceStoreTestSupport.h"

#include <gtest/gtest.h>

namespace trace_store_test {
namespace {

// The tree-file bag hands a text back with the terminator it stored; a load keeps what a put
// would keep, so that a file round trip does not grow every text by one character.
TEST(BagLoad, TextsAreKeptUpToTheirFirstNul)
{
    struct Case {
        std::u16string stored;
        std::u16string expected;
    };
    const Case cases[] = {
        {std::u16string(u"Ann\0", 4), u"Ann"},
        {std::u16string(u"\0", 1), u""},
        {std::u16string(u"A\0B", 3), u"A"},
        {u"plain", u"plain"},
    };
    for (const auto& c : cases) {
        auto bag = TestPropertyBag::make();
        bag->put(u"UserNameA", Variant(Bstr(std::u16string_view(c.stored))));
        auto job = create<IJobInformation>(CLSID_JobInformation);
        ASSERT_EQ(comQuery<IPersistPropertyBag>(job.get())->Load(bag.get(), nullptr), S_OK);
        Bstr name;
        job->get_UserNameA(name.put());
        EXPECT_EQ(std::u16string(name.view()), c.expected);
        EXPECT_FALSE(name.isNull());
    }
}

} // namespace
} // namespace trace_store_test
