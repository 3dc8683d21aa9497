// The table layout of the page engine: rows placed below each other, grown to fit wrapped text,
// cut across pages with the heading row repeated on each continuation.

#include "print/qvtpr16/CPrint.h"

#include <algorithm>

namespace qvtp {
namespace {

// The direction for SplitTable: kToSpare moves rows from m_table to m_spare, and SplitTable takes
// any other value as the way back.
constexpr int kToSpare = 1001;
constexpr int kFromSpare = 1002;

std::string cellText(const char* text)
{
    // Null becomes empty text, and PrintCell and MeasureRow skip an empty line without giving it
    // any height.
    std::string value = text ? text : "";
    // The result, dots included, stays one character below the limit: if the limit were 100, 96
    // characters and "..." would make 99.
    if (value.size() >= kCellTextLimit)
        value = value.substr(0, kCellTextLimit - 4) + "...";
    return value;
}

} // namespace

// Starts a new table and drops the old one, even when columns is below 1; PrintTable then prints
// nothing. Column edges are offsets from m_x, while row edges count text lines down from m_y.
// Callers number rows, columns and cell lines from 1; PrintCell and the stored cells count from 0.
void CPrint::CreateTable(int x, int y, int fontSlot, int rows, int columns, int heading)
{
    columns = std::min(columns, kMaxTableColumns);
    rows = std::clamp(rows, 0, kMaxTableRows);
    m_table.clear();
    if (columns < 1)
        return;
    m_table.m_x = x;
    m_table.m_y = y;
    m_table.m_font = fontSlot;
    m_table.m_rows = rows;
    m_table.m_columns = columns;
    m_table.m_heading = heading;
    // Equal columns up to the right margin. The division drops the remainder: 1000 units in 3
    // columns give edges 0, 333, 666 and 999.
    const int step = (m_margins[3] - x) / columns;
    for (int k = 0; k <= columns; ++k)
        m_table.m_columnEdges.push_back(k * step);
    m_table.m_columnRules.assign(m_table.m_columnEdges.size(), 1);
    // Rows start two text lines high, so three rows have edges 0, 2, 4 and 6. PrintCell moves an
    // edge down when the text above it needs more.
    for (int r = 0; r <= rows; ++r)
        m_table.m_rowEdges.push_back(RowEdge { 2 * r, 0 });
    TableCell empty;
    std::fill(std::begin(empty.m_fonts), std::end(empty.m_fonts), fontSlot);
    m_table.m_cells.assign(std::size_t(rows * columns), empty);
}

void CPrint::SetColumnWidth(int column, int width)
{
    if (column < 1 || column > m_table.m_columns)
        return;
    auto& edges = m_table.m_columnEdges;
    // Moving this column's right edge and all later ones by the same amount keeps the other
    // widths, so the table itself gets wider or narrower. With edges 0, 300, 600, 900, setting
    // column 2 to 400 gives 0, 300, 700, 1000.
    const int change = width - (edges[std::size_t(column)] - edges[std::size_t(column - 1)]);
    for (auto k = std::size_t(column); k < edges.size(); ++k)
        edges[k] += change;
}

void CPrint::SetCellText(int row, int column, int fontSlot, int alignment, int line, const char* text)
{
    if (row < 1 || row > m_table.m_rows || column < 1 || column > m_table.m_columns || line < 1 || line > kCellLines)
        return;
    auto& cell = m_table.cell(row - 1, column - 1);
    // A negative font slot or an alignment of 0 or less leaves the cell's present setting. The
    // font belongs to one line, the alignment to the whole cell.
    if (fontSlot >= 0)
        cell.m_fonts[line - 1] = fontSlot;
    if (alignment > 0)
        cell.m_alignment = alignment;
    cell.m_lines[line - 1] = cellText(text);
}

void CPrint::SetCellMark(int row, int column, const CellMark& mark)
{
    if (row < 1 || row > m_table.m_rows || column < 1 || column > m_table.m_columns)
        return;
    m_table.cell(row - 1, column - 1).m_mark = mark;
}

void CPrint::SetColumnRule(int column, int drawn)
{
    // Sets the rule at the column's right edge. The last column is refused, so the outer borders
    // stay drawn.
    if (column < 1 || column >= m_table.m_columns)
        return;
    m_table.m_columnRules[std::size_t(column)] = drawn ? 1 : 0;
}

// Joins a row to the one above: the edge between them loses its rule in the grid, and it and all
// edges below move up one line. Joining row 2 turns edges 0, 2, 4, 6 into 0, 1, 3, 5.
void CPrint::SetRowJoined(int row, int joined)
{
    if (row < 1 || row > m_table.m_rows)
        return;
    auto& edges = m_table.m_rowEdges;
    const int flag = joined ? 1 : 0;
    // Without this, repeating a call would shift the edges again.
    if (edges[std::size_t(row - 1)].m_joined == flag)
        return;
    edges[std::size_t(row - 1)].m_joined = flag;
    for (auto r = std::size_t(row - 1); r < edges.size(); ++r)
        edges[r].m_line += flag ? -1 : 1;
}

// Prints one cell and pushes the row's bottom edge down if the text needs it. Rows must be printed
// from the top, because a row starts at the edge that the row above has just settled. The margins
// are left narrowed to the column, so the caller has to restore them.
void CPrint::PrintCell(int row, int column)
{
    const auto& table = m_table;
    const int lineHeight = GetLineHeight(table.m_font);
    const auto& cell = table.cell(row, column);
    const bool belowJoined = table.m_rowEdges[std::size_t(row + 1)].m_joined != 0;
    const int top = table.m_rowEdges[std::size_t(row)].m_line;
    m_lineCounter = 0;
    int count = 0;
    for (int i = 0; i < kCellLines; ++i) {
        if (cell.m_lines[i].empty())
            continue;
        ++count;
        // Whatever PrintLine adds to m_lineCounter pushes the cell's following lines down.
        const int y = (top + m_lineCounter + count) * lineHeight + table.m_y + (belowJoined ? 0 : 1);
        m_margins[2] = table.m_x + table.m_columnEdges[std::size_t(column)] + m_cellInset;
        m_margins[3] = table.m_x + table.m_columnEdges[std::size_t(column + 1)] - m_cellInset;
        SetPosition(m_cellInset + table.m_columnEdges[std::size_t(column)], y);
        AppendText(cell.m_lines[i].c_str());
        PrintLine(cell.m_fonts[i], cell.m_alignment, 0, 0, 1, cell.m_mark);
    }
    // With top 2, two lines and no extra ones, the end is 2 + 0 + 2 + 1 = 5, so an edge at 4 moves
    // to 5. Taking the maximum lets the tallest cell of the row decide.
    const int end = top + m_lineCounter + count + (belowJoined ? 0 : 1);
    auto& bottom = m_table.m_rowEdges[std::size_t(row + 1)].m_line;
    bottom = std::max(bottom, end);
}

// Height of a row, numbered from 1, or 0 if there is no such row. The cells are laid out from the
// top margin, so the result doesn't depend on where the row will stand.
int CPrint::MeasureRow(int row)
{
    if (row < 1 || row > m_table.m_rows)
        return 0;
    const int r = row - 1;
    SaveState();
    const int page = m_pageNumber;
    const int y0 = m_margins[0];
    const bool belowJoined = m_table.m_rowEdges[std::size_t(r + 1)].m_joined != 0;
    int tallest = 0;
    for (int k = 0; k < m_table.m_columns; ++k) {
        const auto& cell = m_table.cell(r, k);
        SetPosition(m_margins[2], y0);
        for (int i = 0; i < kCellLines; ++i) {
            if (cell.m_lines[i].empty())
                continue;
            m_margins[2] = m_table.m_x + m_table.m_columnEdges[std::size_t(k)] + m_cellInset;
            m_margins[3] = m_table.m_x + m_table.m_columnEdges[std::size_t(k + 1)] - m_cellInset;
            SetPosition(m_cellInset + m_table.m_columnEdges[std::size_t(k)], y0);
            AppendText(cell.m_lines[i].c_str());
            PrintLine(cell.m_fonts[i], cell.m_alignment, 0, 0, 1);
        }
        const int lineHeight = GetLineHeight(cell.m_fonts[0]);
        int height = GetY(kPageUnits) + lineHeight + (belowJoined ? lineHeight : 0) - y0;
        // After a page turn the position no longer tells the height, so a value too large to fit
        // is used instead.
        if (m_pageNumber != page)
            height = 10000;
        tallest = std::max(tallest, height);
        m_margins = m_saved.m_margins;
    }
    RestoreState();
    return tallest;
}

// A trial run: counts the rows that fit from y down, then restores the state it changed. Rows are
// really laid out with PrintCell, because a grown row moves those after it.
int CPrint::RowsOnThisPage(int y)
{
    const TableBuffer table = m_table;
    const int x = m_x;
    const int cursor = m_y;
    const int measureOnly = m_measureOnly;
    const int page = m_pageNumber;
    const auto margins = m_margins;
    const std::string line = m_line;
    const int lineCounter = m_lineCounter;
    m_measureOnly = 1;
    m_table.m_y = y;
    m_y = y;
    const int lineHeight = GetLineHeight(m_table.m_font);
    int rows = 0;
    for (; rows < m_table.m_rows && lineHeight + MeasureRow(rows + 1) <= GetSpaceLeft(); ++rows) {
        for (int k = 0; k < m_table.m_columns; ++k)
            PrintCell(rows, k);
        m_margins = margins;
    }
    m_table = table;
    m_x = x;
    m_y = cursor;
    if (m_measureOnly != measureOnly)
        SetMeasureOnly(measureOnly);
    m_pageNumber = page;
    m_margins = margins;
    m_line = line;
    m_lineCounter = lineCounter;
    return rows;
}

// Moves the rows from index from onwards to the other buffer, replacing its content. A heading row
// is copied and so stays in both, which is how continuations repeat it.
void CPrint::SplitTable(int mode, int from)
{
    auto& source = mode == kToSpare ? m_table : m_spare;
    auto& destination = mode == kToSpare ? m_spare : m_table;
    const bool heading = source.m_heading != 0;
    const int first = (from == 0 && heading) ? 1 : from;
    const int headingRows = heading ? 1 : 0;
    TableBuffer moved;
    moved.m_x = source.m_x;
    moved.m_y = source.m_y;
    moved.m_font = source.m_font;
    moved.m_heading = source.m_heading;
    moved.m_columns = source.m_columns;
    moved.m_rows = std::max(0, source.m_rows - first) + headingRows;
    moved.m_columnEdges = source.m_columnEdges;
    moved.m_columnRules = source.m_columnRules;
    if (heading && source.m_rows > 0) {
        moved.m_rowEdges.push_back(RowEdge { 0, 0 });
        for (int k = 0; k < source.m_columns; ++k)
            moved.m_cells.push_back(source.cell(0, k));
    }
    if (first <= source.m_rows) {
        const auto& anchor = source.m_rowEdges[std::size_t(std::min(headingRows, source.m_rows))];
        // Closes the gap left by the rows that stay. With a heading, edges 0, 2, 4, 6, 8, 10 and
        // from 3, the shift is 6 - 2 = 4 and the moved edges become 0, 2, 4, 6.
        const int shift = source.m_rowEdges[std::size_t(first)].m_line - anchor.m_line;
        moved.m_rowEdges.push_back(anchor);
        for (int r = first + 1; r <= source.m_rows; ++r) {
            auto edge = source.m_rowEdges[std::size_t(r)];
            edge.m_line -= shift;
            moved.m_rowEdges.push_back(edge);
        }
        for (int r = first; r < source.m_rows; ++r) {
            for (int k = 0; k < source.m_columns; ++k)
                moved.m_cells.push_back(std::move(source.cell(r, k)));
        }
    }
    moved.m_rows = static_cast<int>(moved.m_rowEdges.size()) - 1;
    const int kept = std::min(first, source.m_rows);
    source.m_cells.resize(std::size_t(kept * source.m_columns));
    source.m_rowEdges.resize(std::size_t(kept + 1));
    // The last edge now closes this part of the table, so it needs a rule even if the next row was
    // joined to it.
    source.m_rowEdges.back().m_joined = 0;
    source.m_rows = kept;
    destination = std::move(moved);
}

// Needs the final row edges, so it runs after the cells are printed. Joined edges get no rule,
// except the top one.
void CPrint::DrawTableGrid()
{
    const auto& table = m_table;
    SelectFont(table.m_font);
    const int lineHeight = GetLineHeight(table.m_font);
    const int shift = static_cast<int>(lineHeight * m_ruleOffset);
    const int left = table.m_x + table.m_columnEdges.front();
    const int right = table.m_x + table.m_columnEdges.back();
    auto rowY = [&](const RowEdge& edge) { return edge.m_line * lineHeight + table.m_y + shift; };
    for (std::size_t r = 0; r < table.m_rowEdges.size(); ++r) {
        if (r == 0 || !table.m_rowEdges[r].m_joined)
            DrawLine(left, rowY(table.m_rowEdges[r]), right, rowY(table.m_rowEdges[r]));
    }
    const int top = rowY(table.m_rowEdges.front());
    const int bottom = rowY(table.m_rowEdges.back());
    for (std::size_t k = 0; k < table.m_columnEdges.size(); ++k)
        if (table.m_columnRules[k])
            DrawLine(table.m_x + table.m_columnEdges[k], top, table.m_x + table.m_columnEdges[k], bottom);
}

void CPrint::PrintTable(int drawGrid)
{
    if (m_table.m_columns < 1)
        return;
    const int left = m_margins[2];
    const int right = m_margins[3];
    const int lineHeight = GetLineHeight(m_table.m_font);
    // Parks the whole table in m_spare, from where the loop fetches what is still to be printed,
    // page by page. Afterwards m_table holds only the last page's rows.
    SplitTable(kToSpare, 0);
    bool freshPage = false;
    for (;;) {
        SplitTable(kFromSpare, 0);
        bool complete = true;
        const int firstBody = m_table.m_heading ? 1 : 0;
        for (int r = 0; r < m_table.m_rows; ++r) {
            const bool fits = lineHeight + MeasureRow(r + 1) <= GetSpaceLeft();
            // A row that cannot fit even on an empty page is printed clipped there, or the
            // table would turn pages for ever.
            const bool forced = !fits && freshPage && r <= firstBody;
            if (!fits && !forced) {
                SplitTable(kToSpare, r);
                // When not even the heading fits, r is 0 but SplitTable has left the heading here;
                // setting 0 rows keeps it from being printed on this page too.
                m_table.m_rows = r;
                complete = false;
                m_spare.m_y = m_margins[0] + lineHeight;
            }
            if (r >= m_table.m_rows)
                break;
            // The clip ends at the bottom margin and must be undone before the grid and later rows
            // are drawn.
            const int saved = forced && HasPrinterDC() ? m_dc->SaveDC() : 0;
            if (saved)
                m_dc->IntersectClipRect(0, 0, PageToDeviceX(10000), PageToDeviceY(m_margins[1]));
            m_holdPage = forced ? 1 : 0;
            for (int k = 0; k < m_table.m_columns; ++k)
                PrintCell(r, k);
            m_holdPage = 0;
            m_margins[2] = left;
            m_margins[3] = right;
            if (saved)
                m_dc->RestoreDC(saved);
        }
        m_margins[2] = left;
        m_margins[3] = right;
        if (m_table.m_rows > 0) {
            // A part that continues gets its closing rule one line lower; the line taken off below
            // cancels this for the cursor.
            if (!complete)
                m_table.m_rowEdges.back().m_line += 1;
            if (drawGrid)
                DrawTableGrid();
            const int bottom = (m_table.m_rowEdges.back().m_line + 1) * lineHeight + m_table.m_y;
            SetPosition(left, complete ? bottom : bottom - lineHeight);
        }
        if (complete)
            return;
        NewPage();
        freshPage = true;
    }
}

} // namespace qvtp
