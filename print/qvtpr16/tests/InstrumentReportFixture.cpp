/*
 * Prints report sections on a recording printer and hands the recorded drawing calls back to the
 * tests as plain texts. SetUp installs the recorder, points the engine at it and picks a slot; Put
 * fills that slot, Print wraps a composer's work in a document, and the other methods read what
 * was recorded. They see the recorder's last document only, so a second Print hides the first from
 * Calls and NoLabelsOverlap. TearDown clears the slot and removes the printer again.
 */
#include "InstrumentReportFixture.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/InstrumentFixture.h"
#include "platform/gdi/PrintSpooler.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace qvtp::testing {
namespace {

constexpr char16_t kInstrumentRecorder[] = u"Instrument Recorder";

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // A text of blanks alone ends here, so the search from the back below has a character to find.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

dockeeper::Document InstrumentFixture(const std::string& name) { return dockeeper::ReadInstrumentFixture(std::string(QVTP_FIXTURES "/") + name); }

void InstrumentReport::SetUp()
{
    PageFormat format;
    format.m_dpi = 100;
    m_printer = std::make_shared<RecordingPrinter>(kInstrumentRecorder, format);
    PrintSpooler::instance().install(m_printer);
    // Must stay the same name as the one the recorder is installed under, or the engine's output
    // goes elsewhere.
    m_target.m_printerName = "Instrument Recorder";
    m_engine.SetJob(&m_target);
    m_slot = file_FindNextAvailableIndex();
    file_SetCurrentIndex(m_slot);
}

void InstrumentReport::TearDown()
{
    file_ClearMemoryOfIndex(m_slot);
    PrintSpooler::instance().uninstall(kInstrumentRecorder);
}

void InstrumentReport::Put(const dockeeper::Document& document)
{
    // A test may have made another slot current, and PutDocument is given no index.
    file_SetCurrentIndex(m_slot);
    dockeeper::PutDocument(document);
}

std::vector<std::string> InstrumentReport::Print(const std::function<void(CPrint&)>& compose)
{
    EXPECT_EQ(m_engine.BeginDocument("instrument"), 1);
    for (int slot = 0; slot < kFontSlots; ++slot)
        m_engine.CreateReportFont(slot, slot == 6 ? "Symbol" : "ARIAL", 0, slot == 4 ? 12 : 10, slot == 4 ? 700 : 400, slot == 1, 0, 1.0);
    m_engine.SetMargin(kMarginLeft, 500);
    m_engine.SetMargin(kMarginRight, 9500);
    m_engine.BeginPage();
    compose(m_engine);
    m_engine.EndPage();
    m_engine.EndDocument();
    std::vector<std::string> texts;
    for (const auto& call : Calls()) {
        const auto quote = call.find('"');
        // Searched from the back, so that quotes within the text do not end it early.
        const auto end = call.rfind("\" font=");
        if (call.rfind("text ", 0) == 0 && quote != std::string::npos && end > quote)
            texts.push_back(call.substr(quote + 1, end - quote - 1));
    }
    // The texts keep their blanks here; Has and Between trim them when they compare.
    return texts;
}

std::vector<std::string> InstrumentReport::Calls() const
{
    std::vector<std::string> calls;
    const auto documents = m_printer->documents();
    if (documents.empty())
        return calls;
    for (const auto& page : documents.back().m_pages)
        calls.insert(calls.end(), page.m_calls.begin(), page.m_calls.end());
    return calls;
}

bool InstrumentReport::Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return Trimmed(t) == text; });
}

std::vector<std::string> InstrumentReport::Between(const std::vector<std::string>& texts, const std::string& after, const std::string& until)
{
    std::vector<std::string> found;
    bool inside = false;
    for (const auto& text : texts) {
        const auto trimmed = Trimmed(text);
        if (!inside) {
            inside = trimmed == after;
            continue;
        }
        // If `until` never comes, the loop runs out and everything behind `after` is returned.
        if (trimmed == until)
            break;
        if (!trimmed.empty())
            found.push_back(trimmed);
    }
    return found;
}

// Each text's box from its baseline point, measured in its font.
bool InstrumentReport::NoLabelsOverlap() const
{
    struct Box {
        std::string m_text;
        double m_left, m_top, m_right, m_bottom;
    };
    const auto documents = m_printer->documents();
    if (documents.empty())
        return true;
    bool clear = true;
    for (const auto& page : documents.back().m_pages) {
        // Begun anew for each page, as texts on different pages cannot collide.
        std::vector<Box> boxes;
        for (const auto& call : page.m_calls) {
            const auto quote = call.find('"');
            const auto end = call.rfind("\" font=");
            if (call.rfind("text ", 0) != 0 || quote == std::string::npos || end <= quote)
                continue;
            const auto text = Trimmed(call.substr(quote + 1, end - quote - 1));
            // Texts of underscores alone are left out, so writing on such a line counts as no
            // overlap.
            if (text.empty() || text.find_first_not_of('_') == std::string::npos)
                continue;
            // stod stops at the comma: "text 120,340" gives x 120 here and, read from behind the
            // comma, y 340 below.
            const double x = std::stod(call.substr(5));
            const double y = std::stod(call.substr(call.find(',') + 1));
            // The closing quote, the blank and "font=" make seven characters; family, size and
            // weight follow, parted by slashes.
            const auto family = end + 7;
            const auto size = call.find('/', family);
            const auto weight = call.find('/', size + 1);
            QFont font(QString::fromStdString(call.substr(family, size - family)));
            font.setPixelSize(std::stoi(call.substr(size + 1)));
            font.setWeight(QFont::Weight(std::stoi(call.substr(weight + 1))));
            const QFontMetricsF metrics(font);
            boxes.push_back({ text, x, y - metrics.ascent(), x + metrics.horizontalAdvance(QString::fromStdString(text)), y + metrics.descent() });
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Boxes must overlap by more than one unit in both directions: a left edge at 99
                // passes beside a right edge at 100, since 99 < 100 - 1 is false.
                if (a.m_left < b.m_right - 1 && b.m_left < a.m_right - 1 && a.m_top < b.m_bottom - 1 && b.m_top < a.m_bottom - 1) {
                    ADD_FAILURE() << "\"" << a.m_text << "\" overlaps \"" << b.m_text << "\"";
                    clear = false;
                }
            }
        }
    }
    return clear;
}

} // namespace qvtp::testing
