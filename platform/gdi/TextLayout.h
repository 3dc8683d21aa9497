#pragma once
// DrawText's line breaking: prefix characters, tabs, explicit line ends, word breaks and end
// ellipses, measured in logical units by the DC's font.

#include "platform/gdi/GdiTypes.h"

#include <QString>

#include <functional>
#include <vector>

class TextLayout {
public:
    struct Line {
        QString m_text;
        // Index of the character to underline ("&x"), or -1.
        int m_underline = -1;
        double m_width = 0;
    };
    using Measure = std::function<double(const QString&)>;

    explicit TextLayout(Measure measure) : m_measure(std::move(measure)) { }

    std::vector<Line> layout(const QString& text, UINT format, double width) const;

    // "&&" is "&"; "&x" underlines x.
    static QString stripPrefix(const QString& text, int& underline);

private:
    std::vector<QString> breakWords(const QString& paragraph, double width) const;
    QString withEllipsis(const QString& text, double width) const;

    Measure m_measure;
};
