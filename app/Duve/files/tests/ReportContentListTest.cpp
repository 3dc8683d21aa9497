// The report page's sections: the default list, the rows each format shows, moves and page
// breaks that keep the other formats' sections in place, the list buttons, and what is stored.

#include "app/Duve/files/ReportContentList.h"
#include "app/SheetPress/CPrintData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kNormal = 0;
constexpr int kCompressed = 1;
constexpr int kMultiTrace = 2;

std::vector<int> ids(const std::vector<CContentListData>& records)
{
    std::vector<int> result;
    for (const auto& record : records)
        result.push_back(record.m_nContentId);
    return result;
}

shp::CPrintData stored(const std::vector<shp::defStructPrintContent>& items)
{
    shp::CPrintData data;
    for (const auto& item : items)
        data.AddPrintContentItem(item);
    return data;
}

TEST(ReportContentList, WithoutStoredSectionsTheDefaultListPerFormat)
{
    struct Case {
        bool m_markers;
        int m_format;
        std::vector<int> m_rows;
    };
    const Case cases[] = {
        { true, kNormal, { 1, 2, 7, 3, 11, 6, 22, 4, 5, 8 } },
        { false, kNormal, { 1, 2, 7, 3, 11, 6, 22, 5, 8 } },
        { true, kCompressed, { 1, 2, 7, 3, 6, 22, 4, 5, 8 } },
        { true, kMultiTrace, { 7, 3, 4 } },
        { false, kMultiTrace, { 7, 3 } },
    };
    for (const auto& c : cases) {
        ReportContentList list(c.m_markers);
        list.Load(shp::CPrintData());
        EXPECT_EQ(ids(list.Rows(c.m_format)), c.m_rows) << c.m_markers << " " << c.m_format;
        for (const auto& record : list.Records())
            EXPECT_EQ(record.m_bSelected, 1);
    }
}

TEST(ReportContentList, StoredSectionsKeepTheirOrderAndAnyNonZeroStateIsSelected)
{
    ReportContentList list(true);
    list.Load(stored({ { 6, 2 }, { 3, 0 }, { 99, 1 } }));
    EXPECT_EQ(list.Records(), (std::vector<CContentListData> { { 6, 3, 1 }, { 3, 7, 0 }, { 99, 3, 1 } }));
    EXPECT_EQ(ReportContentList::TextOf(99), "");
    EXPECT_EQ(ReportContentList::TextOf(22), "Pass/Fail threshold");
}

// Marker information is hidden when forbidden: moving "Trace" up passes over it.
TEST(ReportContentList, MovesPassOverTheRecordsTheFormatHides)
{
    struct Case {
        const char* m_what;
        bool m_up;
        int m_row;
        std::vector<int> m_after;
        bool m_moved;
    };
    const Case cases[] = {
        { "Trace up before Job Information", true, 1, { 3, 1, 4, 6 }, true },
        { "Job Information down after Trace", false, 0, { 4, 3, 1, 6 }, true },
        { "the first row up", true, 0, { 1, 4, 3, 6 }, false },
        { "the last row down", false, 2, { 1, 4, 3, 6 }, false },
    };
    for (const auto& c : cases) {
        ReportContentList list(false);
        list.Load(stored({ { 1, 1 }, { 4, 1 }, { 3, 1 }, { 6, 1 } }));
        ASSERT_EQ(ids(list.Rows(kNormal)), (std::vector<int> { 1, 3, 6 }));
        const bool moved = c.m_up ? list.MoveUp(c.m_row, kNormal) : list.MoveDown(c.m_row, kNormal);
        EXPECT_EQ(moved, c.m_moved) << c.m_what;
        EXPECT_EQ(ids(list.Records()), c.m_after) << c.m_what;
    }
}

TEST(ReportContentList, PageBreaksGoBeforeARowAndOnlyBreaksAreRemoved)
{
    ReportContentList list(true);
    list.Load(stored({ { 1, 1 }, { 2, 1 }, { 3, 1 } }));
    EXPECT_FALSE(list.AddPageBreak(0, kNormal)) << "never before the first row";
    EXPECT_TRUE(list.AddPageBreak(2, kNormal));
    EXPECT_EQ(ids(list.Records()), (std::vector<int> { 1, 2, 11, 3 }));
    EXPECT_EQ(ids(list.Rows(kCompressed)), (std::vector<int> { 1, 2, 3 })) << "breaks are the normal format's";
    EXPECT_FALSE(list.RemovePageBreak(1, kNormal));
    EXPECT_TRUE(list.RemovePageBreak(2, kNormal));
    EXPECT_EQ(ids(list.Records()), (std::vector<int> { 1, 2, 3 }));
}

TEST(ReportContentList, TheListButtonsFollowTheSelectedRow)
{
    using Buttons = ReportContentList::Buttons;
    struct Case {
        const char* m_what;
        int m_format;
        int m_selected;
        Buttons m_buttons;
    };
    // Normal rows: Job Information, page break, Trace.
    const Case cases[] = {
        { "first row", kNormal, 0, { false, false, false, true } },
        { "a break at row 1", kNormal, 1, { true, true, false, true } },
        { "last row", kNormal, 2, { true, false, true, false } },
        { "no selection", kNormal, -1, { true, false, true, true } },
        { "compressed: no breaks added", kCompressed, 1, { false, false, true, false } },
    };
    ReportContentList list(true);
    list.Load(stored({ { 1, 1 }, { 11, 1 }, { 3, 1 } }));
    for (const auto& c : cases)
        EXPECT_EQ(list.ButtonsFor(c.m_selected, c.m_format), c.m_buttons) << c.m_what;
}

TEST(ReportContentList, ForbiddenMarkerInformationIsStoredAsNotPrinted)
{
    ReportContentList list(false);
    list.Load(stored({ { 4, 1 }, { 3, 1 } }));
    list.SetSelected(0, kNormal, false);
    shp::CPrintData data;
    data.AddPrintContentItem({ 8, 1 });
    list.Save(data);
    ASSERT_EQ(data.GetPrintContentCount(), 2);
    EXPECT_EQ(data.GetPrintContentItem(0), (shp::defStructPrintContent { 4, 0 }));
    EXPECT_EQ(data.GetPrintContentItem(1), (shp::defStructPrintContent { 3, 0 })) << "the row's check went to Trace";
}

} // namespace
