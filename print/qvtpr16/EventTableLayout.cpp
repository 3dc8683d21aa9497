#include "print/qvtpr16/EventTableLayout.h"

#include "print/qvtpr16/CPrint.h"

#include <algorithm>

namespace qvtp {
namespace {

constexpr int kRowsKeptWithHeading = 2;

} // namespace

CellMark ValueMark(int state, bool thermal)
{
    CellMark mark;
    if (state == StateWarning) {
        if (thermal)
            mark.m_frame = 1;
        else
            mark.m_background = 0xC0C0C0;
    } else if (state == StateFail) {
        mark.m_text = 0xFFFFFF;
        mark.m_background = 0x000000;
    }
    return mark;
}

void BeginEventTable(CPrint& engine, const EventTableShape& shape)
{
    const int left = engine.GetMargin(kMarginLeft, kPageUnits);
    const int columns = static_cast<int>(shape.m_columns.size());
    engine.CreateTable(left + (shape.m_thermal ? 0 : 100), engine.GetY(kPageUnits), shape.m_rowFont, shape.m_rows + 1, columns, 1);
    for (int c = 0; c < columns; ++c)
        engine.SetColumnWidth(c + 1, shape.m_columns[std::size_t(c)].m_width);
    for (int r = 3; r <= shape.m_rows + 1; ++r)
        engine.SetRowJoined(r, 1);
    for (int c = 0; c < columns; ++c) {
        const auto& heading = shape.m_columns[std::size_t(c)].m_heading;
        for (std::size_t l = 0; l < heading.size(); ++l)
            if (!heading[l].empty())
                engine.SetCellText(1, c + 1, shape.m_fontSlot, kAlignCentre, int(l) + 1, heading[l].c_str());
    }
}

void PrintEventTableSection(CPrint& engine, const EventTableShape& shape)
{
    // The heading and the first two rows, or all there are: a table begun at a page's foot would
    // leave its heading there with a row alone, and the rest of the table on the next page.
    const int wanted = 1 + std::min(shape.m_rows, kRowsKeptWithHeading);
    // The section's title takes a line of the body font above the table.
    const int top = engine.GetY(kPageUnits) + shape.m_gap + engine.GetLineHeight(0);
    if (engine.RowsOnThisPage(top) < wanted)
        engine.NewPage();
    const int left = engine.GetMargin(kMarginLeft, kPageUnits);
    const int right = engine.GetMargin(kMarginRight, kPageUnits);
    engine.BeginSection(left, engine.GetY(kPageUnits) + shape.m_gap, right - left, shape.m_title.c_str(), 4, 0);
    engine.SetTableTop(engine.GetY(kPageUnits));
    engine.PrintTable(1);
}

void EndEventTable(CPrint& engine, int fontSlot)
{
    engine.SetPosition(engine.GetX(kPageUnits), engine.GetY(kPageUnits) - engine.GetLineHeight(fontSlot));
    engine.EndSection();
}

} // namespace qvtp
