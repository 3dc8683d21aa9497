/*
 * Tests the files behind the pick lists and the location list, mostly through images in memory. An
 * image holds a 16-bit version, a 32-bit count and then the texts, each after its length. Unknown
 * versions and impossible counts both leave the list as it was, but only the latter make LoadImage
 * fail and set a load error.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSetupPickLists.h"

#include <gtest/gtest.h>

using namespace setup_test;

TEST(PickLists, JobListStartsWithVersionZeroThenTheCount)
{
    CSrzSetupCableJobCustomer customers;
    customers.AddEntry("Acme");
    customers.AddEntry("Été");
    // Version 0, count 2, then 4 characters and 3 characters. "Été" takes 5 bytes in memory as
    // UTF-8 and 3 on disk.
    EXPECT_EQ(ToHex(customers.SaveImage()), "00 00 02 00 00 00 04 41 63 6D 65 03 C9 74 E9");
    CSrzSetupCableJobCustomer loaded;
    ASSERT_TRUE(loaded.LoadImage(customers.SaveImage()));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetEntry(1), CString("Été"));
}

TEST(PickLists, ListOfAnotherVersionIsIgnored)
{
    CSrzSetupCableJobReason reasons;
    // One entry, "A", under version 1, where this list writes 0. The load reports success although
    // nothing is taken over, so the return value alone does not show that entries arrived.
    EXPECT_TRUE(reasons.LoadImage(Hex("01 00 01 00 00 00 01 41")));
    EXPECT_EQ(reasons.GetCount(), 0);
    CSerializableSetupCableMfr makers;
    makers.AddEntry("Kept");
    EXPECT_TRUE(makers.LoadImage(Hex("02 00 00 00 00 00")));
    EXPECT_EQ(makers.GetCount(), 1);
}

TEST(PickLists, RemoveOutsideTheListChangesNothing)
{
    CSerializableSetupFiberType types;
    types.AddEntry("G.652");
    types.AddEntry("G.655");
    types.RemoveEntry(-1);
    // With two entries, index 2 is the first one past the end.
    types.RemoveEntry(2);
    EXPECT_EQ(types.GetCount(), 2);
    types.RemoveEntry(0);
    EXPECT_EQ(types.GetEntry(0), CString("G.655"));
    EXPECT_EQ(types.GetEntry(5), CString());
}

TEST(PickLists, HostileCountsAreRefused)
{
    struct Case {
        const char* what;
        const char* bytes;
        const char* reason;
    };
    // The count starts at byte 2, after the version, hence the common offset. A1 86 01 00 is
    // 100001, one above the limit. In the last case 16 entries are announced with 2 bytes left,
    // while each text needs at least its length byte.
    const Case cases[] = {
        {"negative count", "01 00 FF FF FF FF", "count -1 outside 0 to 100000"},
        {"count above the most", "01 00 A1 86 01 00", "count 100001 outside 0 to 100000"},
        {"count the file cannot hold", "01 00 10 00 00 00 00 00", "count 16 larger than the bytes left can hold"},
    };
    for (const auto& c : cases) {
        CSerializableSetupCableMfr makers;
        makers.AddEntry("Kept");
        EXPECT_FALSE(makers.LoadImage(Hex(c.bytes))) << c.what;
        ASSERT_TRUE(makers.GetLoadError()) << c.what;
        EXPECT_EQ(makers.GetLoadError()->reason(), c.reason) << c.what;
        EXPECT_EQ(makers.GetLoadError()->offset(), 2u) << c.what;
        EXPECT_EQ(makers.GetCount(), 1) << c.what;
    }
}

TEST(LocationList, FileOfThreeEntriesOrTheInitialSixteen)
{
    const std::vector<CString> initial = {"Bridge", "Central Office", "Coupler", "Fiber Distributing Frame",
        "Host Digital Terminal", "Head End", "Handhole", "Manhole", "Natural Barrier", "Optical Node",
        "Optical Network Unit", "Pole", "Power Line", "Road Crossing", "Remote Terminal", "Cable Slack Loop"};
    ScratchFolder folder;
    CSerializableSetupLocation fresh(initial);
    // No such file exists in the new folder, so the call returns false and the list holds the
    // initial entries.
    EXPECT_FALSE(fresh.LoadOrDefault(folder.file("SetupLocation.cfg").c_str()));
    EXPECT_EQ(fresh.Locations(), initial);

    CSerializableSetupLocation three;
    three.Locations() = {"A", "B", "C"};
    CSerializableSetupLocation loaded(initial);
    ASSERT_TRUE(loaded.LoadImage(three.SaveImage()));
    // The loaded entries replace the sixteen initial ones; they are not appended.
    EXPECT_EQ(loaded.Locations(), (std::vector<CString>{"A", "B", "C"}));

    auto other = three.SaveImage();
    // With another version number the image is skipped, yet the load succeeds. The list keeps its
    // 16 initial entries and "Extra", 17 in all, and does not take the three from the image.
    other[0] = 2;
    CSerializableSetupLocation reset(initial);
    reset.Locations().push_back("Extra");
    ASSERT_TRUE(reset.LoadImage(other));
    EXPECT_EQ(reset.Locations().size(), 17u);
    EXPECT_EQ(reset.Locations().back(), CString("Extra"));
}
