#pragma once
// A table buffer of the page engine: origin, font, column and row edges and the cells' three
// text lines. Rows and columns are 0-based here.

#include <string>
#include <vector>

namespace qvtp {

constexpr int kMaxTableRows = 31999;
constexpr int kMaxTableColumns = 14;
constexpr int kCellLines = 3;
// A cell line holds 254 characters; longer texts are cut to 251 and "...".
constexpr std::size_t kCellTextLimit = 255;

// How a cell's text is marked: black on white without frame unless set.
struct CellMark {
    unsigned m_text = 0x000000;
    unsigned m_background = 0xFFFFFF;
    int m_frame = 0;
};

struct TableCell {
    int m_alignment = 100;
    CellMark m_mark;
    int m_fonts[kCellLines] {};
    std::string m_lines[kCellLines];
};

struct RowEdge {
    // Rule line above the row, in lines of the table font from the table origin.
    int m_line = 0;
    int m_joined = 0;
};

struct TableBuffer {
    int m_x = 0;
    int m_y = 0;
    int m_font = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_heading = 0;
    std::vector<int> m_columnEdges;
    // Per edge: the grid draws its vertical rule.
    std::vector<char> m_columnRules;
    std::vector<RowEdge> m_rowEdges;
    // Row-major, m_rows × m_columns.
    std::vector<TableCell> m_cells;

    TableCell& cell(int row, int column) { return m_cells[std::size_t(row * m_columns + column)]; }
    const TableCell& cell(int row, int column) const { return m_cells[std::size_t(row * m_columns + column)]; }
    void clear() { *this = TableBuffer(); }
};

} // namespace qvtp
