#pragma once
// The ordered sections of the report page: each with the formats that show it and whether it is
// printed. The page lists the sections of one format; a row of that list is the record that many
// records of the format down the whole list, so that moves and page breaks keep the sections of
// the other formats where they were.

#include "platform/framework/CString.h"

#include <vector>

namespace shp {
class CPrintData;
}

struct CContentListData {
    int m_nContentId = 0;
    // Bit 0 normal, bit 1 compressed, bit 2 multi-trace.
    int m_nFormats = 3;
    BYTE m_bSelected = 0;
    bool operator==(const CContentListData&) const = default;
};

class ReportContentList {
public:
    static constexpr int kPageBreak = 11;
    static constexpr int kMarkerInformation = 4;

    explicit ReportContentList(bool markerInformationAllowed) : m_markersAllowed(markerInformationAllowed) { }

    // The options' sections, or the default list when they hold none.
    void Load(const shp::CPrintData& data);
    // Every record in order; marker information is stored as not printed when it is forbidden.
    void Save(shp::CPrintData& data) const;

    static CString TextOf(int contentId);
    int FormatsOf(int contentId) const;

    const std::vector<CContentListData>& Records() const { return m_records; }
    // The records a format shows, in list order.
    std::vector<CContentListData> Rows(int format) const;
    // The list index of a row of the format; the row itself when the format has no such row.
    int RecordOfRow(int row, int format) const;
    void SetSelected(int row, int format, bool selected);

    // Each false when the row cannot move or take or lose a break there.
    bool MoveUp(int row, int format);
    bool MoveDown(int row, int format);
    bool AddPageBreak(int row, int format);
    bool RemovePageBreak(int row, int format);

    struct Buttons {
        bool m_addBreak = false;
        bool m_removeBreak = false;
        bool m_up = false;
        bool m_down = false;
        bool operator==(const Buttons&) const = default;
    };
    // `selected` is -1 without a selected row.
    Buttons ButtonsFor(int selected, int format) const;

private:
    void LoadDefault();

    bool m_markersAllowed;
    std::vector<CContentListData> m_records;
};
