#pragma once
// A printer's page as its device context sees it: paper, orientation and resolution, and the
// margins the printer cannot print on. Device units are printer pixels; device (0, 0) is the
// top-left of the printable area, as on Windows.

#include "platform/gdi/PrinterTypes.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>

#include <vector>

struct PageFormat {
    QPageSize m_paper{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_dpi = 600;
    // Millimetres on the portrait sheet; they turn with the page in landscape.
    QMarginsF m_margins;

    // The whole sheet in pixels, in the page's orientation.
    QSize physicalSize() const;
    // The printable area within the sheet, in pixels.
    QRect printableRect() const;
    QMarginsF orientedMargins() const;
    QPageLayout layout() const;
    int deviceCaps(int index) const;

    // What a device mode changes of this format (the fields it marks); codes it does not know
    // are left as they were.
    PageFormat with(const DEVMODEW& mode) const;
    // Writes paper, orientation and resolution into a device mode and marks them.
    void describe(DEVMODEW& mode) const;

    static QPageSize paperOf(SHORT code);
    // Every paper with a DMPAPER_ code, in the order of their codes.
    static std::vector<SHORT> paperCodes();
    static SHORT codeOf(const QPageSize& paper);
};
