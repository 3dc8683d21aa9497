/*
 * Turns a string and DrawText format flags into measured lines, ready to be placed by the caller.
 * The steps run in a fixed order: prefixes are stripped, tabs expanded, line ends split, then
 * words wrapped and ellipses added. Widths come from the measuring function given to the
 * constructor, so the layout knows nothing of fonts or devices. The underlined character travels
 * as an index into the whole text until it is assigned to the line that holds it.
 */
#include "platform/gdi/TextLayout.h"

#include <QStringList>

namespace {

constexpr int kTabColumns = 8;

QString expandTabs(const QString& text)
{
    QString out;
    for (auto c : text) {
        if (c != u'\t') {
            out += c;
            continue;
        }
        // The column counts from the last line end, or from the start when there is none. After
        // "ab" a tab adds 6 spaces; at a multiple of 8 it adds a full 8.
        auto column = out.size() - (out.lastIndexOf(u'\n') + 1);
        out += QString(kTabColumns - column % kTabColumns, u' ');
    }
    return out;
}

} // namespace

QString TextLayout::stripPrefix(const QString& text, int& underline)
{
    underline = -1;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
            continue;
        }
        // The first single prefix sets the underline, as an index into the stripped text: "Save
        // &As" gives 5. Later ones, and one at the very end, are just dropped.
        if (i + 1 < text.size() && underline < 0)
            underline = static_cast<int>(out.size());
    }
    return out;
}

std::vector<QString> TextLayout::breakWords(const QString& paragraph, double width) const
{
    std::vector<QString> lines;
    QString line;
    for (const auto& word : paragraph.split(u' ')) {
        auto candidate = line.isEmpty() ? word : line + u' ' + word;
        // A word is tested against the width only when the line already has text, so a word that
        // is too long gets a line of its own, unbroken.
        if (!line.isEmpty() && m_measure(candidate) > width) {
            lines.push_back(line);
            line = word;
            continue;
        }
        line = candidate;
    }
    lines.push_back(line);
    return lines;
}

QString TextLayout::withEllipsis(const QString& text, double width) const
{
    if (m_measure(text) <= width)
        return text;
    auto cut = text;
    // Characters go from the end until the dots fit; in a very narrow width the dots alone remain,
    // even if they are too wide.
    while (!cut.isEmpty() && m_measure(cut + QStringLiteral("...")) > width)
        cut.chop(1);
    return cut + QStringLiteral("...");
}

std::vector<TextLayout::Line> TextLayout::layout(const QString& source, UINT format, double width) const
{
    auto text = source;
    int underline = -1;
    if (!(format & DT_NOPREFIX))
        text = stripPrefix(text, underline);
    if (format & DT_HIDEPREFIX)
        underline = -1;
    if (format & DT_EXPANDTABS)
        text = expandTabs(text);

    std::vector<QString> paragraphs;
    if (format & DT_SINGLELINE) {
        // Line ends vanish without leaving a space, so "a\nb" becomes "ab".
        text.remove(u'\r');
        text.remove(u'\n');
        paragraphs.push_back(text);
    } else {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        for (const auto& p : text.split(u'\n'))
            paragraphs.push_back(p);
    }

    std::vector<Line> lines;
    int offset = 0;
    for (const auto& paragraph : paragraphs) {
        std::vector<QString> pieces = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE)
                                          ? breakWords(paragraph, width)
                                          : std::vector<QString>{paragraph};
        for (const auto& piece : pieces) {
            Line line;
            line.m_text = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
                              ? withEllipsis(piece, width)
                              : piece;
            if (underline >= offset && underline < offset + piece.size())
                line.m_underline = underline - offset;
            // Measured after any shortening, so that centring uses what is really drawn.
            line.m_width = m_measure(line.m_text);
            lines.push_back(std::move(line));
            // The extra 1 stands for the space or line end removed between pieces. When "ab cd"
            // wraps, "cd" starts at 3, so an underline at 4 is its character 1.
            offset += static_cast<int>(piece.size()) + 1;
        }
    }
    return lines;
}
