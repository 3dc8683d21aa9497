/*
 * Takes each part of one realistic session through a bag of its own, in memory and by way of a
 * tree file, and expects a new object of the same class to load the same values.
 */
#include "BagKinds.h"
#include "RealisticDocument.h"
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

class RealisticDocumentBag : public ::testing::TestWithParam<BagKind> { };

TEST_P(RealisticDocumentBag, SurvivesABagRoundTripValueForValue)
{
    const auto session = realisticSession();
    for (IUnknown* part : session.parts()) {
        BagRoundTrip trip(GetParam());
        ASSERT_EQ(saveToBag(part, trip.target()), S_OK);
        auto copy = newOfSameClass(part);
        ASSERT_EQ(loadFromBag(copy, trip.reread()), S_OK);
        EXPECT_EQ(firstBagDifference(part, copy), "");
        // Byte-for-byte images are expected only where null texts come back as null.
        if (trip.keepsNullTexts()) {
            EXPECT_EQ(saveImage(copy), saveImage(part));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothBags, RealisticDocumentBag, ::testing::Values(BagKind::Memory, BagKind::TreeFile),
    bagKindName);

} // namespace
} // namespace trace_store_test
