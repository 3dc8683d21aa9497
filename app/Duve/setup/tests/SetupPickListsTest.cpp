// The main window's pick lists: the locations start from the string table's sixteen texts, the
// other lists from nothing, and each is loaded from its file when there is one.

#include "app/Duve/setup/SetupPickLists.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a std::string from each CString, so that a whole list can be compared with plain literals
// and printed by the test framework when it differs.
std::vector<std::string> texts(const std::vector<CString>& list)
{
    return { list.begin(), list.end() };
}

TEST(SetupPickLists, WithoutFilesTheLocationsAreTheSixteenTextsAndTheOtherListsAreEmpty)
{
    setup_testing::ScratchFolder folder;
    SetupPickLists lists;
    lists.Load(folder.folder());
    const auto locations = texts(lists.m_location.Locations());
    // An assertion and not an expectation, because front(), [3] and back() below have no defined
    // result on a list that is too short.
    ASSERT_EQ(locations.size(), 16u);
    EXPECT_EQ(locations.front(), "Bridge");
    EXPECT_EQ(locations[3], "Fiber Distributing Frame");
    EXPECT_EQ(locations.back(), "Cable Slack Loop");
    for (COTDRSerialize* list : lists.Lists())
        ASSERT_NE(list, nullptr);
    EXPECT_EQ(lists.m_cableMfr.GetCount(), 0);
    EXPECT_EQ(lists.m_reasons.GetCount(), 0);
}

TEST(SetupPickLists, SavedListsAreLoadedInPlaceOfTheInitialOnes)
{
    setup_testing::ScratchFolder folder;
    {
        // This object lives only in the inner block. The second SetupPickLists shares nothing with
        // it, so the values found there can only have come through the files.
        SetupPickLists saved;
        saved.m_location.Locations() = { "Exchange 4", "Cabinet 17", "Pole 9" };
        // folder() ends with a separator, so the file name is appended as it is.
        saved.m_location.Save(folder.folder() + "SetupLocation.cfg");
        saved.m_cableMfr.AddEntry("Acme");
        saved.m_cableMfr.Save(folder.folder() + "SetupCableMfr.cfg");
        saved.m_operators.AddEntry("Dana");
        saved.m_operators.Save(folder.folder() + "SetupJobOperators.cfg");
    }
    SetupPickLists lists;
    lists.Load(folder.folder());
    EXPECT_EQ(texts(lists.m_location.Locations()), (std::vector<std::string>{ "Exchange 4", "Cabinet 17", "Pole 9" }));
    ASSERT_EQ(lists.m_cableMfr.GetCount(), 1);
    EXPECT_EQ(lists.m_cableMfr.GetEntry(0).GetString(), std::string("Acme"));
    ASSERT_EQ(lists.m_operators.GetCount(), 1);
    // No customer file was saved, so this list has to stay empty although its neighbours were
    // loaded.
    EXPECT_EQ(lists.m_customers.GetCount(), 0);
}

} // namespace
