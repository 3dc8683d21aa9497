// Names of written documents: extensions cut within the last component only, free names found
// before a file is written over, and the names of bidirectional documents.

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/FileNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A point counts only after the last separator, of either kind. In "D:\\data.old\\link" the only
// point belongs to the folder, so stripping changes nothing and replacing appends.
TEST(FileNames, CutAnExtensionWithinTheLastComponentOnly)
{
    EXPECT_EQ(file_names::StripExtension("D:\\data\\link.trc"), "D:\\data\\link");
    EXPECT_EQ(file_names::StripExtension("D:\\data.old\\link"), "D:\\data.old\\link");
    EXPECT_EQ(file_names::StripExtension("/home/u/v1.2/fibre"), "/home/u/v1.2/fibre");
    EXPECT_EQ(file_names::StripExtension("link"), "link");
    EXPECT_EQ(file_names::ReplaceExtension("D:\\data.old\\link", ".sor"), "D:\\data.old\\link.sor");
}

TEST(FileNames, AnotherDocumentsNameIsNeverTakenOver)
{
    std::set<std::string> taken{"D:\\a\\link_1550.sor", "D:\\a\\link_1550_2.sor"};
    // Captures the set by reference, so the name inserted further down is seen by the later check.
    auto isTaken = [&taken](const std::string& name) { return taken.count(name) != 0; };
    EXPECT_EQ(file_names::UniqueName("D:\\a\\link_1310.sor", isTaken), "D:\\a\\link_1310.sor");
    // The plain name and "_2" are both taken, so counting goes on to "_3", placed before the
    // extension.
    EXPECT_EQ(file_names::UniqueName("D:\\a\\link_1550.sor", isTaken), "D:\\a\\link_1550_3.sor");
    taken.insert("D:\\x.y\\z");
    // Without an extension the number goes at the very end, not at the point in the folder name.
    EXPECT_EQ(file_names::UniqueName("D:\\x.y\\z", isTaken), "D:\\x.y\\z_2");
}

// One row of the table below; the wavelength enters the expected name only if count is above 1.
struct NameCase {
    const char* name;
    double wavelength;
    long count;
    const char* expected;
};

class BidirectionalName : public ::testing::TestWithParam<NameCase> { };

TEST_P(BidirectionalName, IsTheBaseTheWavelengthWhenSeveralAndBdr)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(CBidirDataManager::DocumentName(c.name, c.wavelength, c.count), c.expected);
}

// 1549.95 has to give 1550, so the wavelength is rounded and not cut to 1549. "a.b.trc" loses only
// its last extension.
INSTANTIATE_TEST_SUITE_P(Table, BidirectionalName,
    ::testing::Values(NameCase{"link.trc", 1550.0, 2, "link_1550.bdr"}, NameCase{"link.trc", 1549.95, 2, "link_1550.bdr"},
        NameCase{"link.trc", 1310.0, 1, "link.bdr"}, NameCase{"D:\\meas\\a.b.trc", 1625.0, 3, "D:\\meas\\a.b_1625.bdr"},
        // A name without a point keeps its folder and name.
        NameCase{"link", 1550.0, 1, "link.bdr"}, NameCase{"D:\\v1.2\\link", 1550.0, 2, "D:\\v1.2\\link_1550.bdr"}));

} // namespace
