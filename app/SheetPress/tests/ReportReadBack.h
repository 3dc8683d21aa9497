#pragma once
// A printed report read back as a reader sees it: the words of the PDF with their places (by
// poppler's pdftotext), the pages as pictures (by pdftoppm, one pixel a point), and a table of the
// report cut into its columns, each cell with the mark its background shows.

#include <QImage>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace report_test {

struct PdfWord {
    int m_page = 0;
    // Points from the page's top-left corner.
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    std::string m_text;
};

// Empty when poppler's tools are missing.
std::vector<PdfWord> ReadWords(const std::filesystem::path& pdf);
std::vector<QImage> ReadPages(const std::filesystem::path& pdf, const std::filesystem::path& folder);

enum class Mark { None, Warning, Fail };
const char* MarkName(Mark mark);

struct Cell {
    std::string m_text;
    Mark m_mark = Mark::None;
    // The page it is printed on, from 0.
    int m_page = 0;
};
using Row = std::vector<Cell>;

// The rows of the table whose heading row starts with "No." under the n-th frame titled `title`
// (from 0), cut into columns of the given widths (the report's units; only their ratios count).
// Rows continue on the next page under the title's continuation; the table ends at the next
// frame or the footer.
std::vector<Row> ReadTable(const std::vector<PdfWord>& words, const std::vector<QImage>& pages, const std::string& title,
    const std::vector<int>& widths, int occurrence = 0);

// How many of the rows are printed on the page the first one is on.
int RowsOnFirstPage(const std::vector<Row>& rows);

// The level axes of every graph, each from its top label down: the decimal labels right-aligned
// under a "dB" unit text, each label's row a like distance below the one above it.
std::vector<std::vector<double>> ReadLevelAxes(const std::vector<PdfWord>& words);

// The graph of the report's first DUVE trace frame read back: its marks by number at their
// distances (metres) and columns (points), its level labels from the bottom up with their rows.
struct PrintedGraph {
    int m_page = 0;
    std::map<int, double> m_marks;
    // Where each number begins: a number that would end left of the plot begins at its mark.
    std::map<int, double> m_markStarts;
    std::map<int, int> m_columns;
    // The top row of each number (points), and the numbers' words.
    std::map<int, double> m_numberTops;
    std::vector<PdfWord> m_numbers;
    std::vector<double> m_levels;
    std::vector<double> m_rows;
    double m_metresPerPoint = 0.0;
    double m_plotLeft = 0.0;
};
// A mark's number stands ending at its mark (numberEndsAtMark) or centred on it.
PrintedGraph ReadGraph(const std::vector<PdfWord>& words, bool numberEndsAtMark);

// Whether the curve drawn at a mark's column of the page's picture rises into a reflection or
// falls into the noise: it stands `change` dB off the fibre just before it.
bool StandsOnAnEvent(const QImage& page, const PrintedGraph& graph, int x, double change);

// The level (dB) of a row of the page (points), by the level axis's labels.
double LevelOfRow(const PrintedGraph& graph, double row);
// The level of the curve's highest ink in a column of the page's picture; nothing where the
// column holds none.
std::optional<double> CurveLevel(const QImage& page, const PrintedGraph& graph, int x);

// The words right of a label's ":" on its row, up to the next column: the value of a table cell,
// empty when the cell is; "<no label>" or "<no colon>" when the page has no such cell.
std::string ValueBeside(const std::vector<PdfWord>& words, const std::vector<std::string>& label);

// The distance axes of every graph, each from its left label on, in kilometres: the number labels
// on the line of a "km" or "m" unit text, left of it.
std::vector<std::vector<double>> ReadDistanceAxes(const std::vector<PdfWord>& words);

// What is wrong with an axis's labels as steps of a round value in dB (1, 2 or 5 of a decade,
// equally spaced, each label a whole number of steps); empty when nothing is.
std::string RoundStepFault(const std::vector<double>& labels);

} // namespace report_test
