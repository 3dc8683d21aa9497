/*
 * Keeps one ordered list of report sections for the formats together and edits it through the rows
 * that a single format displays. Rows filters the list by a format bit, and RecordOfRow turns a
 * displayed row back into a list index; selecting, moving and break handling go through that
 * index, so hidden sections keep their order. Load fills the list from stored items or the
 * default, and Save writes it back. The formats are not stored: they are worked out again from the
 * section id on loading.
 */
#include "app/Duve/files/ReportContentList.h"

#include "app/SheetPress/CPrintData.h"

namespace {

constexpr int kCompressedFormat = 1;
constexpr int kAllFormats = 7;
constexpr int kNormalAndCompressed = 3;

// Format 0 gives 1, format 1 gives 2 and format 2 gives 4, so a mask of 7 covers all three and 3
// the first two.
int FormatBit(int format) { return 1 << format; }

} // namespace

CString ReportContentList::TextOf(int contentId)
{
    switch (contentId) {
    case 1: return "Job Information";
    case 2: return "Cable information";
    case 3: return "Trace";
    case 4: return "Marker information";
    case 5: return "Test and cable setup";
    case 6: return "Event table";
    case 7: return "Link measurements";
    case 8: return "Comments";
    case 11: return "Page break";
    case 22: return "Pass/Fail threshold";
    default: return CString();
    }
}

int ReportContentList::FormatsOf(int contentId) const
{
    switch (contentId) {
    case 3:
    case 7: return kAllFormats;
    // A mask of 0 keeps a forbidden marker section in the list while hiding it from the rows of
    // every format.
    case kMarkerInformation: return m_markersAllowed ? kAllFormats : 0;
    case kPageBreak: return 1;
    default: return kNormalAndCompressed;
    }
}

void ReportContentList::LoadDefault()
{
    m_records.clear();
    for (const int id : { 1, 2, 7, 3, kPageBreak, 6, 22, kMarkerInformation, 5, 8 }) {
        // Here a forbidden marker section is left out altogether, whereas Load keeps it with a
        // mask of 0, so that Save can write it back in its place.
        if (id == kMarkerInformation && !m_markersAllowed)
            continue;
        m_records.push_back({ id, FormatsOf(id), 1 });
    }
}

void ReportContentList::Load(const shp::CPrintData& data)
{
    if (data.GetPrintContentCount() == 0) {
        LoadDefault();
        return;
    }
    m_records.clear();
    for (int i = 0; i < data.GetPrintContentCount(); ++i) {
        const auto item = data.GetPrintContentItem(i);
        // nSelected is reduced to 0 or 1, since operator== compares the byte itself.
        m_records.push_back({ item.nContentId, FormatsOf(item.nContentId), BYTE(item.nSelected != 0) });
    }
}

void ReportContentList::Save(shp::CPrintData& data) const
{
    data.FlushList(1);
    for (const auto& record : m_records) {
        const bool forbidden = record.m_nContentId == kMarkerInformation && !m_markersAllowed;
        data.AddPrintContentItem({ record.m_nContentId, forbidden ? 0 : int(record.m_bSelected) });
    }
}

std::vector<CContentListData> ReportContentList::Rows(int format) const
{
    std::vector<CContentListData> rows;
    for (const auto& record : m_records)
        if (record.m_nFormats & FormatBit(format))
            rows.push_back(record);
    return rows;
}

int ReportContentList::RecordOfRow(int row, int format) const
{
    // With masks 3, 1 and 7 in the list and format 1, whose bit is 2, row 1 is found at index 2,
    // because the middle record does not count. Starting at -1 makes the first match row 0, and
    // the mask is tested first so that hidden records do not advance the counter.
    int seen = -1;
    for (int i = 0; i < int(m_records.size()); ++i) {
        if ((m_records[std::size_t(i)].m_nFormats & FormatBit(format)) && ++seen == row)
            return i;
    }
    return row;
}

void ReportContentList::SetSelected(int row, int format, bool selected)
{
    const int index = RecordOfRow(row, format);
    if (index >= 0 && index < int(m_records.size()))
        m_records[std::size_t(index)].m_bSelected = selected ? 1 : 0;
}

bool ReportContentList::MoveUp(int row, int format)
{
    const int count = int(Rows(format).size());
    if (row <= 0 || row >= count)
        return false;
    const int from = RecordOfRow(row, format);
    const int to = RecordOfRow(row - 1, format);
    // The record is copied before the erase destroys it. The target lies before it, so the erase
    // does not shift the target: with from 4 and to 1 the record lands at 1, ahead of the hidden
    // records between.
    const auto record = m_records[std::size_t(from)];
    m_records.erase(m_records.begin() + from);
    m_records.insert(m_records.begin() + to, record);
    return true;
}

bool ReportContentList::MoveDown(int row, int format)
{
    const int count = int(Rows(format).size());
    if (row < 0 || row + 1 >= count)
        return false;
    const int from = RecordOfRow(row, format);
    const int next = RecordOfRow(row + 1, format);
    const auto record = m_records[std::size_t(from)];
    m_records.erase(m_records.begin() + from);
    // The next record moved up by one with the removal: just after it.
    m_records.insert(m_records.begin() + next, record);
    return true;
}

bool ReportContentList::AddPageBreak(int row, int format)
{
    if (row <= 0 || row >= int(Rows(format).size()))
        return false;
    const int before = RecordOfRow(row, format);
    m_records.insert(m_records.begin() + before, { kPageBreak, FormatsOf(kPageBreak), 1 });
    return true;
}

bool ReportContentList::RemovePageBreak(int row, int format)
{
    if (row < 0 || row >= int(Rows(format).size()))
        return false;
    const int index = RecordOfRow(row, format);
    if (m_records[std::size_t(index)].m_nContentId != kPageBreak)
        return false;
    m_records.erase(m_records.begin() + index);
    return true;
}

ReportContentList::Buttons ReportContentList::ButtonsFor(int selected, int format) const
{
    const auto rows = Rows(format);
    const int count = int(rows.size());
    const bool valid = selected >= 0 && selected < count;
    const bool isBreak = valid && rows[std::size_t(selected)].m_nContentId == kPageBreak;
    const bool breakAtRow1 = count > 1 && rows[1].m_nContentId == kPageBreak;
    Buttons buttons;
    buttons.m_addBreak = format != kCompressedFormat && selected != 0;
    buttons.m_removeBreak = isBreak;
    // A break in row 1 cannot go up, for it would become the first row, where AddPageBreak refuses
    // one too.
    buttons.m_up = !(selected == 0 || (selected == 1 && breakAtRow1));
    buttons.m_down = selected != count - 1;
    return buttons;
}
