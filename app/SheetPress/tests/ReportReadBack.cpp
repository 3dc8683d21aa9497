/*
 * Reads a printed PDF back into words, tables, axes and graphs, so that tests can check what a
 * reader would see. ReadWords() and ReadPages() run the poppler tools and supply the two inputs of
 * the rest: words with their boxes in points, and page pictures with one pixel a point, so a
 * word's box indexes the picture directly. The table and axis readers group words by position
 * alone. ReadGraph() finds the scales of a graph, and CurveLevel() and StandsOnAnEvent() use them
 * to measure the curve's ink in the picture. Pages count from 0 and y grows downwards.
 */
#include "ReportReadBack.h"

#include <QColor>
#include <QDir>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>

namespace report_test {
namespace {

// The ampersand comes last, so that "&amp;lt;" becomes the text "&lt;" and is not decoded a second
// time into "<". The search goes on behind the character just put in.
std::string unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = { { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&#39;", "'" },
        { "&amp;", "&" } };
    for (const auto& [entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), character);
    return text;
}

// Words of one page on one line, left to right.
struct Line {
    int m_page = 0;
    // The top of the line's first word, against which the others are measured.
    double m_y = 0.0;
    std::vector<PdfWord> m_words;
    // Compares whole words, so "Continued" is not found in a longer word.
    bool Has(const std::string& text) const
    {
        return std::any_of(m_words.begin(), m_words.end(), [&](const PdfWord& w) { return w.m_text == text; });
    }
};

std::vector<Line> linesOf(const std::vector<PdfWord>& words)
{
    std::vector<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.m_page != b.m_page ? a.m_page < b.m_page : a.m_y0 < b.m_y0;
    });
    std::vector<Line> lines;
    for (const auto& word : sorted) {
        if (lines.empty() || lines.back().m_page != word.m_page || std::fabs(lines.back().m_y - word.m_y0) > 2.0)
            lines.push_back({ word.m_page, word.m_y0, {} });
        lines.back().m_words.push_back(word);
    }
    // Within a line the words are still in order of their tops, which may differ slightly, so they
    // are put in order from left to right.
    for (auto& line : lines)
        std::sort(line.m_words.begin(), line.m_words.end(), [](const PdfWord& a, const PdfWord& b) { return a.m_x0 < b.m_x0; });
    return lines;
}

// Words closer than a few points belong to one text of one cell.
std::vector<PdfWord> phrasesOf(const Line& line)
{
    std::vector<PdfWord> phrases;
    for (const auto& word : line.m_words) {
        // With the last word ending at 50, one starting at 53 joins it and one starting at 54
        // begins a new phrase.
        if (!phrases.empty() && word.m_x0 - phrases.back().m_x1 < 3.5) {
            auto& phrase = phrases.back();
            phrase.m_text += " " + word.m_text;
            phrase.m_x1 = word.m_x1;
            // The box grows to hold all its words, because markOf() samples the shade inside it.
            phrase.m_y0 = std::min(phrase.m_y0, word.m_y0);
            phrase.m_y1 = std::max(phrase.m_y1, word.m_y1);
            continue;
        }
        phrases.push_back(word);
    }
    return phrases;
}

// True if the title's words follow each other anywhere in the line, not just at its start.
bool startsTitle(const Line& line, const std::vector<std::string>& title)
{
    for (std::size_t i = 0; i + title.size() <= line.m_words.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < title.size() && all; ++k)
            all = line.m_words[i + k].m_text == title[k];
        if (all)
            return true;
    }
    return false;
}

// The background of a text: the commonest shade inside its box.
Mark markOf(const QImage& page, const PdfWord& phrase)
{
    // Counts the pixels in 16 steps of grey. The letters cover less of the box than the background
    // does, so the commonest step is the background's.
    std::map<int, int> shades;
    for (int y = int(phrase.m_y0) + 1; y < int(phrase.m_y1); ++y)
        for (int x = int(phrase.m_x0); x <= int(phrase.m_x1); ++x)
            if (page.valid(x, y))
                ++shades[qGray(page.pixel(x, y)) / 16];
    // A box that lies outside the picture or has no height has no pixels to judge.
    if (shades.empty())
        return Mark::None;
    // Grey 200 falls in step 12 and becomes 192, a warning; grey 50 becomes 48, a fail; white
    // becomes 240, no mark.
    const int common = std::max_element(shades.begin(), shades.end(), [](auto a, auto b) { return a.second < b.second; })->first * 16;
    if (common < 64)
        return Mark::Fail;
    if (common >= 150 && common < 224)
        return Mark::Warning;
    return Mark::None;
}

// Splits at white space, as the words of the PDF are split, so that titles and lines can be
// compared word by word.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

const char* MarkName(Mark mark)
{
    switch (mark) {
    case Mark::Warning: return "warning";
    case Mark::Fail: return "fail";
    default: return "none";
    }
}

// Lets pdftotext write its list of word boxes beside the PDF, reads it and deletes it. An empty
// result means that the tool failed or that the PDF has no text.
std::vector<PdfWord> ReadWords(const std::filesystem::path& pdf)
{
    const auto html = pdf.string() + ".words.html";
    if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + html + "' 2>/dev/null").c_str()) != 0)
        return {};
    std::ifstream in(html);
    // One word element a line, with its left, top, right and bottom edges and its text still
    // escaped.
    const std::regex word(R"rx(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)rx");
    std::vector<PdfWord> words;
    // Raised at each page element, so the words of the first page get 0.
    int page = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<page ") != std::string::npos)
            ++page;
        std::smatch match;
        if (std::regex_search(line, match, word))
            words.push_back({ page, std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4]),
                unescaped(match[5]) });
    }
    std::filesystem::remove(html);
    return words;
}

// Renders at 72 dots an inch, which makes a pixel the size of a point. The pictures come back in
// page order, and the list is empty if the tool fails.
std::vector<QImage> ReadPages(const std::filesystem::path& pdf, const std::filesystem::path& folder)
{
    const auto prefix = folder / "read-back";
    std::vector<QImage> pages;
    if (std::system(("pdftoppm -r 72 -png '" + pdf.string() + "' '" + prefix.string() + "' 2>/dev/null").c_str()) != 0)
        return pages;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("read-back-"))
            files.push_back(entry.path());
    // A directory is listed in no particular order. The tool pads its page numbers to equal
    // length, so sorting by name sorts by page.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        pages.emplace_back(QString::fromStdString(file.string()));
        // Removed at once, or the next call with the same folder would take these pages for its
        // own.
        std::filesystem::remove(file);
    }
    return pages;
}

// Finds a table by its title, fits the column widths to the printed heading, then collects rows
// across page breaks until the table ends. The occurrence counts from 0 among equal titles. The
// widths may be in any unit, as only their proportions matter, but there must be at least two
// columns with centred headings. The result is empty if no heading is found.
std::vector<Row> ReadTable(const std::vector<PdfWord>& words, const std::vector<QImage>& pages, const std::string& title,
    const std::vector<int>& widths, int occurrence)
{
    const auto lines = linesOf(words);
    const auto titleWords = wordsOf(title);
    std::size_t at = 0;
    // Titles marked as continued are passed over without being counted, since they belong to a
    // table already begun.
    for (int n = 0; at < lines.size(); ++at)
        if (startsTitle(lines[at], titleWords) && !lines[at].Has("Continued") && n++ == occurrence)
            break;
    // The heading is the next line whose first word is "No.".
    while (at < lines.size() && !(lines[at].m_words.front().m_text == "No."))
        ++at;
    if (at >= lines.size())
        return {};
    // The columns' edges from the centres of the first and last headings.
    const auto heading = phrasesOf(lines[at]);
    // Left edges as running sums: widths 10, 20, 30 give 0, 10, 30, 60. The centres of the first
    // and last columns are then 5 and 45.
    std::vector<double> starts(widths.size() + 1, 0.0);
    std::partial_sum(widths.begin(), widths.end(), starts.begin() + 1);
    const double firstAt = starts[0] + widths.front() / 2.0;
    const double lastAt = starts[widths.size() - 1] + widths.back() / 2.0;
    const auto centre = [](const PdfWord& w) { return (w.m_x0 + w.m_x1) / 2.0; };
    // Two known centres fix the scale and the origin. If the headings of that example stand at 50
    // and 130, the scale is 80 / 40 = 2 and the origin 50 - 2 * 5 = 40, so the columns end at 60,
    // 100 and 160.
    const double scale = (centre(heading.back()) - centre(heading.front())) / (lastAt - firstAt);
    const double origin = centre(heading.front()) - scale * firstAt;
    // A centre at 70 falls in the second column of that example. Anything left of the table counts
    // to the first column and anything right of it to the last.
    const auto columnOf = [&](double x) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            if (x < origin + scale * starts[c + 1])
                return c;
        return widths.size() - 1;
    };
    // The heading's unit lines follow within three lines.
    const double lineHeight = (heading.front().m_y1 - heading.front().m_y0) * 1.2;
    const double headingY = lines[at].m_y;
    const int headingPage = lines[at].m_page;
    ++at;
    // Unit lines begin with a bracket; without this step they would be read as the first rows.
    while (at < lines.size() && lines[at].m_page == headingPage && lines[at].m_y < headingY + 3.5 * lineHeight
        && lines[at].m_words.front().m_text.starts_with("("))
        ++at;
    std::vector<Row> rows;
    for (; at < lines.size(); ++at) {
        const Line& line = lines[at];
        // The signature line belongs to the footer, so the body of this page is finished.
        if (line.Has("Signature")) {
            // The table goes on under the title's continuation on the next page, or ends here.
            std::size_t next = at + 1;
            while (next < lines.size() && !startsTitle(lines[next], titleWords))
                ++next;
            // The continuation must stand on the very next page and be marked as such; a later
            // table with the same title does not count.
            if (next >= lines.size() || lines[next].m_page != line.m_page + 1 || !lines[next].Has("Continued"))
                break;
            at = next;
            continue;
        }
        // Repeated titles and lines of a single word are no rows.
        if (startsTitle(line, titleWords) || line.m_words.size() < 2)
            continue;
        const auto phrases = phrasesOf(line);
        // A lone phrase within 40 points of the table's middle is the title of the next frame and
        // ends the table. In the example above the middle is 40 + 2 * 60 / 2 = 100.
        const bool frameTitle = phrases.size() == 1 && std::fabs(centre(phrases[0]) - (origin + scale * starts.back() / 2.0)) < 40.0;
        if (frameTitle)
            break;
        // A cell for each column, so a column without text stays as an empty cell and the indexes
        // still fit the widths.
        Row row(widths.size());
        for (const auto& phrase : phrases) {
            auto& cell = row[columnOf(centre(phrase))];
            cell.m_text += (cell.m_text.empty() ? "" : " ") + phrase.m_text;
            cell.m_page = line.m_page;
            // The first mark found in a cell is kept. For a page without a picture no mark is
            // looked for, so the text can be read with an empty list of pages.
            if (line.m_page < int(pages.size()) && cell.m_mark == Mark::None)
                cell.m_mark = markOf(pages[std::size_t(line.m_page)], phrase);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Counts the rows on the page where the first row stands. A row takes its page from its first cell
// with text, because empty cells are given none; a row without text has page -1.
int RowsOnFirstPage(const std::vector<Row>& rows)
{
    const auto pageOf = [](const Row& row) {
        for (const auto& cell : row)
            if (!cell.m_text.empty())
                return cell.m_page;
        return -1;
    };
    if (rows.empty())
        return 0;
    const int first = pageOf(rows.front());
    return int(std::count_if(rows.begin(), rows.end(), [&](const Row& row) { return pageOf(row) == first; }));
}

// Takes each "dB" as the head of a column of labels and returns the labels from top to bottom.
// They belong to it if their right edges lie within a point of the unit's.
std::vector<std::vector<double>> ReadLevelAxes(const std::vector<PdfWord>& words)
{
    const std::regex decimal("-?[0-9]+\\.[0-9]+");
    std::vector<std::vector<double>> axes;
    for (const auto& unit : words) {
        if (unit.m_text != "dB")
            continue;
        std::vector<const PdfWord*> below;
        for (const auto& word : words)
            if (word.m_page == unit.m_page && word.m_y0 > unit.m_y0 && std::fabs(word.m_x1 - unit.m_x1) < 1.0
                && std::regex_match(word.m_text, decimal))
                below.push_back(&word);
        std::sort(below.begin(), below.end(), [](const PdfWord* a, const PdfWord* b) { return a->m_y0 < b->m_y0; });
        std::vector<double> labels;
        for (std::size_t i = 0; i < below.size(); ++i) {
            const double gap = i == 0 ? 0.0 : below[i]->m_y0 - below[i - 1]->m_y0;
            // The first gap sets the spacing, and a gap that differs by more than a point ends the
            // axis. Tops at 100, 120, 140 and 300 give three labels, as 160 is not 20; the fourth
            // belongs to something further down.
            if (i >= 2 && std::fabs(gap - (below[1]->m_y0 - below[0]->m_y0)) > 1.0)
                break;
            labels.push_back(std::stod(below[i]->m_text));
        }
        // Fewer than three labels are taken for a "dB" that heads no axis.
        if (labels.size() >= 3)
            axes.push_back(labels);
    }
    return axes;
}

// Takes the numbers on the row of a unit and left of it as an axis, from left to right. The values
// are in kilometres, so 500 beside "m" becomes 0.5.
std::vector<std::vector<double>> ReadDistanceAxes(const std::vector<PdfWord>& words)
{
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    std::vector<std::vector<double>> axes;
    for (const auto& unit : words) {
        if (unit.m_text != "km" && unit.m_text != "m")
            continue;
        std::vector<const PdfWord*> line;
        for (const auto& word : words)
            if (word.m_page == unit.m_page && std::fabs(word.m_y0 - unit.m_y0) < 1.0 && word.m_x1 < unit.m_x0
                && std::regex_match(word.m_text, number))
                line.push_back(&word);
        std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->m_x0 < b->m_x0; });
        const double scale = unit.m_text == "m" ? 0.001 : 1.0;
        std::vector<double> labels;
        for (const PdfWord* word : line)
            labels.push_back(std::stod(word->m_text) * scale);
        if (labels.size() >= 3)
            axes.push_back(labels);
    }
    return axes;
}

// Describes what is wrong with a level axis, or returns an empty text if nothing is. The labels
// must run from top to bottom, as ReadLevelAxes() returns them, so that a rising scale gives a
// positive step.
std::string RoundStepFault(const std::vector<double>& labels)
{
    if (labels.size() < 2)
        return "fewer than two labels";
    const double step = labels[0] - labels[1];
    if (!(step > 0.0))
        return "labels not rising upwards";
    std::ostringstream fault;
    // The tolerance leaves room for labels rounded to two decimals, whose differences can be off
    // by 0.01.
    for (std::size_t i = 1; i < labels.size(); ++i)
        if (std::fabs(labels[i - 1] - labels[i] - step) > 0.011)
            fault << "label " << labels[i] << " not one step below " << labels[i - 1] << "; ";
    // Reduces the step to its leading figure, which has to be 1, 2 or 5: a step of 0.5 gives 0.5 /
    // 0.1 = 5, while 2.5 is a fault. The small addition keeps a power of ten whose logarithm comes
    // out slightly low from giving 10 instead of 1.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    if (std::fabs(mantissa - 1.0) > 0.01 && std::fabs(mantissa - 2.0) > 0.01 && std::fabs(mantissa - 5.0) > 0.01)
        fault << "a step of " << step << " dB; ";
    // The labels must also lie on multiples of the step: with a step of 5, a label of 12 is 2.4
    // steps and a fault.
    for (const double label : labels)
        if (std::fabs(label / step - std::round(label / step)) > 0.01)
            fault << "label " << label << " not a whole number of steps; ";
    return fault.str();
}

namespace {

// Whole numbers are distances or the numbers of marks. Levels are told from them by their decimal
// point alone, see isLevel().
bool isWhole(const std::string& text)
{
    return std::regex_match(text, std::regex("[0-9]+"));
}
bool isLevel(const std::string& text)
{
    return std::regex_match(text, std::regex("[0-9]+\\.[0-9]+"));
}

// The highest ink of the curve in a column of the page's picture (one pixel a point), between the
// level axis's top and bottom rows; a line thinner than a pixel is drawn grey, the grid lighter.
// The marks' numbers are not the curve, nor is coloured ink: the legacy library draws its marks
// navy.
std::optional<int> curveTop(const QImage& page, const std::vector<PdfWord>& numbers, int x, int top, int bottom)
{
    if (x < 0 || x >= page.width())
        return std::nullopt;
    // The box is widened by a point on each side, as the edges of the digits spill over it when
    // drawn.
    const auto inNumber = [&](int y) {
        return std::any_of(numbers.begin(), numbers.end(), [&](const PdfWord& n) {
            return x >= n.m_x0 - 1.0 && x <= n.m_x1 + 1.0 && y >= n.m_y0 - 1.0 && y <= n.m_y1 + 1.0;
        });
    };
    for (int y = std::max(0, top); y <= std::min(bottom, page.height() - 1); ++y) {
        const QColor c = page.pixelColor(x, y);
        // The distance between the strongest and the weakest colour channel: near 0 for grey ink,
        // 128 for navy, which is above the limit of 40 and so skipped.
        const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
        if (c.red() < 200 && c.green() < 200 && c.blue() < 200 && spread <= 40 && !inNumber(y))
            return y;
    }
    return std::nullopt;
}

} // namespace

// Finds the first graph by its title, fits the distance scale to the labels below it, then places
// the marks and levels between the two. With numberEndsAtMark a number's right edge stands at its
// mark, otherwise its centre does. Without a title or a distance axis the graph comes back
// unfinished, with no levels or marks.
PrintedGraph ReadGraph(const std::vector<PdfWord>& words, bool numberEndsAtMark)
{
    PrintedGraph graph;
    const auto titled = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.m_text == "DUVE" && std::any_of(words.begin(), words.end(), [&](const PdfWord& t) {
            return t.m_page == w.m_page && std::fabs(t.m_y0 - w.m_y0) < 1.0
                && (t.m_text == "trace" || t.m_text == "Trace");
        });
    });
    if (titled == words.end())
        return graph;
    graph.m_page = titled->m_page;
    std::vector<PdfWord> page;
    std::copy_if(words.begin(), words.end(), std::back_inserter(page),
        [&](const PdfWord& w) { return w.m_page == graph.m_page; });
    const auto sameLine = [](const PdfWord& a, const PdfWord& b) { return std::fabs(a.m_y0 - b.m_y0) < 1.0; };
    const double title = titled->m_y0;
    // The distance axis: the first unit below the title with its labels beside it.
    const PdfWord* unit = nullptr;
    // Of the units below the title, the topmost one with at least two whole numbers on its row
    // wins. Two are needed to fit a line, and a lone "m" in a text is passed over that way.
    std::vector<PdfWord> labels;
    for (const auto& w : page) {
        if (w.m_y0 <= title || (w.m_text != "km" && w.m_text != "m") || (unit && unit->m_y0 < w.m_y0))
            continue;
        std::vector<PdfWord> row;
        std::copy_if(page.begin(), page.end(), std::back_inserter(row),
            [&](const PdfWord& l) { return sameLine(l, w) && isWhole(l.m_text); });
        if (row.size() >= 2) {
            unit = &w;
            labels = row;
        }
    }
    if (!unit)
        return graph;
    // A least-squares line from the labels' centres to their distances.
    const double scale = unit->m_text == "km" ? 1000.0 : 1.0;
    // Labels 0, 1 and 2 km centred at 100, 200 and 300 give a slope of 10 m a point and an
    // intercept of -1000 m, so a mark at 250 stands at 1500 m.
    double sx = 0, sd = 0, sxx = 0, sxd = 0;
    for (const auto& l : labels) {
        const double x = (l.m_x0 + l.m_x1) / 2.0;
        const double d = std::stod(l.m_text) * scale;
        sx += x, sd += d, sxx += x * x, sxd += x * d;
    }
    const double n = double(labels.size());
    const double slope = (n * sxd - sx * sd) / (n * sxx - sx * sx);
    const double intercept = (sd - slope * sx) / n;
    graph.m_metresPerPoint = slope;
    // The marks' numbers stand right of the level labels; two numbers closer than a space read as
    // one word, which stands at one of the two marks.
    std::vector<PdfWord> levels;
    std::copy_if(page.begin(), page.end(), std::back_inserter(levels),
        [&](const PdfWord& w) { return w.m_y0 > title && w.m_y0 < unit->m_y0 - 1.0 && isLevel(w.m_text); });
    // The right edge of the widest level label is taken as the left edge of the plot; whole
    // numbers beyond it belong to marks.
    double left = 0.0;
    for (const auto& l : levels)
        left = std::max(left, l.m_x1);
    graph.m_plotLeft = left;
    for (const auto& w : page) {
        if (w.m_y0 > title && w.m_y0 < unit->m_y0 - 1.0 && isWhole(w.m_text) && w.m_x0 > left) {
            const double x = numberEndsAtMark ? w.m_x1 : (w.m_x0 + w.m_x1) / 2.0;
            // If a number occurs twice, the later word replaces the earlier one here, while
            // m_numbers keeps both for masking their ink.
            graph.m_marks[std::stoi(w.m_text)] = intercept + slope * x;
            graph.m_markStarts[std::stoi(w.m_text)] = intercept + slope * w.m_x0;
            graph.m_columns[std::stoi(w.m_text)] = static_cast<int>(std::lround(x));
            graph.m_numberTops[std::stoi(w.m_text)] = w.m_y0;
            graph.m_numbers.push_back(w);
        }
    }
    // From the bottom up, so front() is the lowest label on the page and back() the highest. The
    // functions below rely on that order.
    std::sort(levels.begin(), levels.end(), [](auto& a, auto& b) { return a.m_y0 > b.m_y0; });
    for (const auto& l : levels) {
        graph.m_levels.push_back(std::stod(l.m_text));
        graph.m_rows.push_back((l.m_y0 + l.m_y1) / 2.0);
    }
    return graph;
}

namespace {

// The plot's rows between the top label and the bottom one, above the frame that runs there: a
// column whose curve a mark covers has no curve ink.
int plotTop(const PrintedGraph& graph) { return static_cast<int>(graph.m_rows.back()) + 2; }
// front() is the bottom label; the row ends 2 points above it.
int plotBottom(const PrintedGraph& graph) { return static_cast<int>(graph.m_rows.front()) - 2; }

} // namespace

// Interpolates between the bottom and top labels. With level 0 at row 300 and level 20 at row 100
// there are 10 points to a dB, and row 250 is level 5. The graph needs two different levels.
double LevelOfRow(const PrintedGraph& graph, double row)
{
    const double pointsPerDb = (graph.m_rows.front() - graph.m_rows.back()) / (graph.m_levels.back() - graph.m_levels.front());
    return graph.m_levels.front() + (graph.m_rows.front() - row) / pointsPerDb;
}

// No value if the graph has fewer than two levels or if the column shows no curve ink.
std::optional<double> CurveLevel(const QImage& page, const PrintedGraph& graph, int x)
{
    if (graph.m_rows.size() < 2)
        return std::nullopt;
    const auto row = curveTop(page, graph.m_numbers, x, plotTop(graph), plotBottom(graph));
    return row ? std::optional<double>(LevelOfRow(graph, *row)) : std::nullopt;
}

// Compares the curve at a mark with the fibre before it and is true if it differs by at least the
// change in dB, up or down. At 10 points a dB, a change of 0.5 asks for 5 rows. The graph must
// have two different levels, which is not checked here.
bool StandsOnAnEvent(const QImage& page, const PrintedGraph& graph, int x, double change)
{
    const int top = plotTop(graph);
    const int bottom = plotBottom(graph);
    const double pointsPerDb = (graph.m_rows.front() - graph.m_rows.back())
        / (graph.m_levels.back() - graph.m_levels.front());
    std::vector<int> before;
    // Stops 8 columns short of the mark, so that the event's own edge does not count as fibre.
    for (int c = x - 30; c <= x - 8; ++c)
        if (auto y = curveTop(page, graph.m_numbers, c, top, bottom))
            before.push_back(*y);
    if (before.empty())
        return false;
    // The median, so that a few columns of noise or other ink do not shift the level of the fibre.
    std::nth_element(before.begin(), before.begin() + before.size() / 2, before.end());
    const int fibre = before[before.size() / 2];
    // A few columns on either side, as the column of a mark is rounded and taken from its number.
    for (int c = x - 2; c <= x + 3; ++c)
        if (auto y = curveTop(page, graph.m_numbers, c, top, bottom); y && std::abs(fibre - *y) >= change * pointsPerDb)
            return true;
    return false;
}

// Returns the text behind the colon on the label's line. The label's words must follow each other
// in the list on one page. The first match decides: if its line has no colon, later ones are not
// tried. The two failures return texts in angle brackets, so that a failed comparison tells which
// it was.
std::string ValueBeside(const std::vector<PdfWord>& words, const std::vector<std::string>& label)
{
    for (std::size_t i = 0; i + label.size() <= words.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < label.size() && match; ++k)
            match = words[i + k].m_text == label[k] && words[i + k].m_page == words[i].m_page;
        if (!match)
            continue;
        const auto& first = words[i];
        std::vector<PdfWord> line;
        for (const auto& word : words)
            if (word.m_page == first.m_page && std::fabs(word.m_y0 - first.m_y0) < 2.0 && word.m_x0 > first.m_x0)
                line.push_back(word);
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.m_x0 < b.m_x0; });
        // The colon has to be a word of its own; one attached to the label is not found.
        const auto colon = std::find_if(line.begin(), line.end(), [](const auto& word) { return word.m_text == ":"; });
        if (colon == line.end())
            return "<no colon>";
        std::string value;
        // The gap is measured from the end of the word before. With the colon ending at 100, words
        // at 104 to 120 and 125 to 140 are taken, and one at 200 is not.
        double right = colon->m_x1;
        // A cell's words follow each other closely; the next column starts far to the right.
        for (auto word = colon + 1; word != line.end() && word->m_x0 - right < 12.0; ++word) {
            value += (value.empty() ? "" : " ") + word->m_text;
            right = word->m_x1;
        }
        return value;
    }
    return "<no label>";
}

} // namespace report_test
