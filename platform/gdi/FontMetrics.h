#pragma once
// Text metrics as the drawing calls use them: Qt's for the fonts on the machine, or fixed ones
// (the advances of the metric-compatible faces, built in) for devices whose layouts must not
// depend on the fonts installed, such as the recording printer of layout tests.

#include <QFont>
#include <QFontMetricsF>

#include <optional>

class GdiFont;

class FontMetrics {
public:
    FontMetrics(const QFont& font, bool fixed);

    double ascent() const;
    double descent() const;
    double leading() const;
    double horizontalAdvance(const QString& text) const;
    double averageCharWidth() const;
    double maxWidth() const;
    double underlinePos() const;
    double lineWidth() const;

    // The font a fixed-metrics device draws with: the logical font's face and style at a pixel
    // size worked out from the built-in metrics.
    static QFont realiseFixed(const GdiFont& font, double scaleY);

    struct Face;

private:
    double units(double designUnits) const;

    std::optional<QFontMetricsF> m_qt;
    const Face* m_face = nullptr;
    double m_em = 0;
};
