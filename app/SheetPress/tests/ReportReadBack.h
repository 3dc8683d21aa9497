#pragma once
// A printed report read back as a reader sees it: the words of the PDF with their places (by
// poppler's pdftotext), the pages as pictures (by pdftoppm, one pixel a point), and a table of the
// report cut into its columns, each cell with the mark its background shows.

#include <QImage>

#include <filesystem>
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

// The distance axes of every graph, each from its left label on, in kilometres: the number labels
// on the line of a "km" or "m" unit text, left of it.
std::vector<std::vector<double>> ReadDistanceAxes(const std::vector<PdfWord>& words);

// What is wrong with an axis's labels as steps of a round value in dB (1, 2 or 5 of a decade,
// equally spaced, each label a whole number of steps); empty when nothing is.
std::string RoundStepFault(const std::vector<double>& labels);

} // namespace report_test
