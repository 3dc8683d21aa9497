/*
 * Drives CFiberAutoIncrement on a CSerializableSetupCable that both sides share: Next counts the
 * numbers inside the cable, and BuildFileName reads them from there. A change made to the cable
 * after the naming object was built therefore shows in the next name.
 */
#include "app/SetupModel/CFiberAutoIncrement.h"

#include <gtest/gtest.h>

TEST(FiberAutoIncrement, DefaultCableNamesFiber0001ThenCounts)
{
    CSerializableSetupCable cable;
    CFiberAutoIncrement naming(cable);
    EXPECT_EQ(naming.BuildFileName(true), CString("Fiber0001.trc"));
    EXPECT_EQ(cable.GetFiber().m_prefix, CString("Fiber"));
    naming.Next();
    EXPECT_EQ(cable.GetFiber().m_number, 2);
    EXPECT_EQ(naming.BuildFileName(false), CString("Fiber0002"));
}

TEST(FiberAutoIncrement, NumberingTable)
{
    struct Case {
        const char* what;
        SHORT fiberMode, fiberRange, digits, fiberNumber;
        LONG subsetsOn;
        SHORT subsetMode, subsetNumber, subsetSize;
        SHORT expectedFiber, expectedSubset;
    };
    // The subset moves only when the fibre number wraps. With subset size 12, counting down from 1
    // gives 12 and takes subset 3 to 4, as the subset has its own direction; from 5 up to 6 it
    // stays at 3. In the continuous case the digits set the limit: 99 with two digits goes to 1.
    const Case cases[] = {
        {"continuous up past 99 with two digits", 1, 0, 2, 99, 0, 0, 1, 12, 1, 1},
        {"counting down from 1 by subset", 2, 1, 4, 1, 1, 1, 3, 12, 12, 4},
        {"subset counting mode 0 keeps the subset", 1, 1, 4, 12, 1, 0, 3, 12, 1, 3},
        {"no counting", 0, 0, 4, 7, 0, 0, 1, 12, 7, 1},
        {"up inside the subset", 1, 1, 4, 5, 1, 1, 3, 12, 6, 3},
    };
    for (const auto& c : cases) {
        CSerializableSetupCable cable;
        auto& fiber = cable.GetFiber();
        fiber.m_countingMode = c.fiberMode;
        fiber.m_numberingRange = c.fiberRange;
        fiber.m_digits = c.digits;
        fiber.m_number = c.fiberNumber;
        fiber.m_subsetSize = c.subsetSize;
        auto& subset = cable.GetRibbon();
        subset.m_inUse = c.subsetsOn;
        subset.m_countingMode = c.subsetMode;
        subset.m_number = c.subsetNumber;
        CFiberAutoIncrement naming(cable);
        naming.Next();
        EXPECT_EQ(fiber.m_number, c.expectedFiber) << c.what;
        EXPECT_EQ(subset.m_number, c.expectedSubset) << c.what;
    }
}

TEST(FiberAutoIncrement, NameOfEveryPartAndExtensionChoice)
{
    CSerializableSetupCable cable;
    auto& info = cable.GetInfo();
    info.m_cableId = "C7";
    info.m_locationA = "CO";
    info.m_locationB = "Pole";
    info.m_colours = {"Bu", "Or", "Gr"};
    auto& naming = cable.GetAutoNaming();
    naming.m_customPrefix = "Job_";
    naming.m_includeLocationA = naming.m_includeLocationB = naming.m_includeCableId = 1;
    naming.m_includeSubsetId = naming.m_includeColorId = 1;
    cable.GetRibbon().m_digits = 2;
    cable.GetFiber().m_number = 5;
    CFiberAutoIncrement autoName(cable);
    // Fibre 5 with three colours starts the list again, Bu Or Gr Bu Or, hence "Or". The subset
    // number is padded to the two digits set above, the fibre number to four.
    EXPECT_EQ(autoName.BuildFileName(true), CString("Job_COPoleC7Subset01Fiber0005Or.trc"));
    naming.m_extension = "Color";
    EXPECT_EQ(autoName.BuildFileName(true), CString("Job_COPoleC7Subset01Fiber0005Or.Or"));
    naming.m_extension = "Fiber";
    EXPECT_EQ(autoName.BuildFileName(true), CString("Job_COPoleC7Subset01Fiber0005Or.0005"));
    naming.m_useAutonaming = 0;
    // Without autonaming the name is fixed: the extension is there although false is passed, and
    // the "Fiber" choice no longer counts.
    EXPECT_EQ(autoName.BuildFileName(false), CString("Unnamed.trc"));
}
