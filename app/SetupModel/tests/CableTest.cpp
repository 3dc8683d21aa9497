/*
 * Checks the cable list and the parts nested in it: information, comments, fibre, ribbon and
 * automatic naming. The parts follow one another without stored lengths, so one wrong version
 * inside a cable refuses the whole file, while another version of the list itself gives a single
 * default cable. The tests share a list of two cables, save it, change single bytes and load the
 * result into a list with other contents. Names built from the parts and the handling of the
 * colour-code path are covered as well.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSerializableMultipleSetupCable.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// A list of two cables, the second current, with texts in every part.
CSerializableMultipleSetupCable twoCables()
{
    CSerializableMultipleSetupCable list;
    // A new list already holds one cable, so the first is filled in place and only the second is
    // added.
    list.GetCable(0).GetInfo().m_cableId = "North";
    CSerializableSetupCable second;
    // The texts contain characters beyond ASCII, here and in the comments below, so the round trip
    // also covers their conversion.
    second.GetInfo().m_cableId = "South µ";
    second.GetInfo().m_colours = {"Bu", "Or"};
    second.GetInfo().m_flags[3] = 0;
    second.GetJobComments().m_comments = "Splice at 2.3 km, 20°C";
    second.GetFiber().m_number = 17;
    second.GetRibbon().m_inUse = 1;
    second.GetAutoNaming().m_extension = "A_B";
    // Adding a cable also makes it the current one, which the round trip expects as index 1.
    list.AddCable(second);
    return list;
}

// Where the first cable's information part begins: version, current index, count, cable version.
constexpr std::size_t kFirstInfo = 2 + 4 + 4 + 2;

} // namespace

TEST(CableRecords, DefaultListBytes)
{
    EXPECT_EQ(ToHex(CSerializableMultipleSetupCable().SaveImage()),
        "01 00 00 00 00 00 01 00 00 00 01 00 "
        "03 00 00 00 00 00 00 00 00 00 00 00 00 00 01 01 01 01 01 01 01 "
        "04 00 00 00 00 00 00 00 00 01 01 01 01 01 01 01 "
        "02 00 06 21 40 23 40 23 21 01 00 00 00 01 00 00 00 0C 00 04 00 00 00 "
        "02 00 00 00 00 00 06 21 40 23 40 23 21 01 00 00 00 00 00 00 00 0C 00 04 00 00 00 "
        "03 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 74 72 63 00");
}

TEST(CableRecords, ListRoundTripKeepsEveryPart)
{
    auto list = twoCables();
    CSerializableMultipleSetupCable loaded;
    ASSERT_TRUE(loaded.LoadImage(list.SaveImage()));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetCurrentIndex(), 1);
    EXPECT_EQ(loaded.GetCurrentCable().GetInfo().m_cableId, CString("South µ"));
    EXPECT_EQ(loaded.GetCurrentCable().GetJobComments().m_comments, CString("Splice at 2.3 km, 20°C"));
    EXPECT_EQ(loaded.SaveImage(), list.SaveImage());
    EXPECT_EQ(loaded.FindCable("North"), 0);
    // Cable names are compared with their case, so "north" finds nothing and gives -1.
    EXPECT_EQ(loaded.FindCable("north"), -1);
}

TEST(CableRecords, NamesAndColours)
{
    auto list = twoCables();
    auto& cable = list.GetCurrentCable();
    // The name is the prefix followed by the number, filled with zeros to the wanted digits: 17
    // with four digits gives 0017.
    EXPECT_EQ(cable.GetFiber().GetFiberName(), CString("!@#@#!0017"));
    cable.GetRibbon().m_number = 3;
    cable.GetRibbon().m_digits = 2;
    cable.GetRibbon().m_prefix = "Ribbon";
    EXPECT_EQ(cable.GetRibbon().GetRibbonName(), CString("Ribbon03"));
    // Fibres count from 1 and the colours repeat. With the two colours Bu and Or, fibre 3 starts
    // again at Bu, and 0 is no fibre and gives an empty text.
    EXPECT_EQ(cable.GetInfo().GetColorAbbreviation(0), CString());
    EXPECT_EQ(cable.GetInfo().GetColorAbbreviation(3), CString("Bu"));
    cable.GetFiber().m_digits = 2000000000; // from a hostile file: no huge text
    // The digits are capped at ten, so 17 becomes 0000000017 however large the stored number is.
    EXPECT_EQ(cable.GetFiber().GetFiberName(), CString("!@#@#!0000000017"));
}

// No part stores its length: a part of another version inside a cable would shift every field
// after it, so the file is refused and the list stays as it was.
TEST(CableRecords, NestedPartsOfAnotherVersionAreRefused)
{
    const auto image = twoCables().SaveImage();
    struct Case {
        const char* what;
        std::size_t versionAt;
        const char* part;
    };
    const Case cases[] = {
        {"first cable's information", kFirstInfo, "CSerializableSetupCableInfo of version 9"},
        {"first cable itself", kFirstInfo - 2, "CSerializableSetupCable of version 9"},
    };
    for (const auto& c : cases) {
        auto damaged = image;
        damaged[c.versionAt] = 9;
        CSerializableMultipleSetupCable list;
        // A name the file does not contain shows whether the refused load changed the first cable.
        list.GetCable(0).GetInfo().m_cableId = "Before";
        EXPECT_FALSE(list.LoadImage(damaged)) << c.what;
        ASSERT_TRUE(list.GetLoadError()) << c.what;
        EXPECT_NE(list.GetLoadError()->reason().find(c.part), std::string::npos) << list.GetLoadError()->what();
        EXPECT_EQ(list.GetLoadError()->offset(), c.versionAt + 2) << c.what;
        EXPECT_EQ(list.GetCount(), 1) << c.what;
        EXPECT_EQ(list.GetCable(0).GetInfo().m_cableId, CString("Before")) << c.what;
    }
}

TEST(CableRecords, CurrentIndexOutsideTheListIsRefused)
{
    auto image = twoCables().SaveImage();
    // Bytes 2 to 5 hold the current index. With two cables only 0 and 1 are valid, so 2 is the
    // smallest index to be refused, and the error points back to the index although the count
    // follows it.
    image[2] = 2;
    CSerializableMultipleSetupCable list;
    EXPECT_FALSE(list.LoadImage(image));
    ASSERT_TRUE(list.GetLoadError());
    EXPECT_EQ(list.GetLoadError()->reason(), "current cable 2 outside the 2 cables");
    EXPECT_EQ(list.GetLoadError()->offset(), 2u);
}

TEST(CableRecords, ListOfAnotherVersionIsOneDefaultCable)
{
    auto image = twoCables().SaveImage();
    image[0] = 2;
    // The list starts with two cables, so ending with one unnamed cable shows that the old
    // contents were replaced and not kept.
    auto list = twoCables();
    EXPECT_TRUE(list.LoadImage(image));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetCurrentCable().GetInfo().m_cableId, CString());
}

TEST(CableRecords, CopiedCablesTakeTheListsColourCodeFile)
{
    CSerializableMultipleSetupCable other("/other/ColorCodeList.cfg");
    CSerializableMultipleSetupCable list("/mine/ColorCodeList.cfg");
    // The assignment copies the cables but not the path: the target keeps its own and passes it on
    // to the cables it received.
    list = other;
    EXPECT_EQ(list.GetColourCodeListPath(), CString("/mine/ColorCodeList.cfg"));
    EXPECT_EQ(list.GetCable(0).GetInfo().GetColourCodeListPath(), CString("/mine/ColorCodeList.cfg"));
}
