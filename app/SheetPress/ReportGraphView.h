#pragma once
// What the graph section needs of the trace's graphic context: cursors (metres, −1 when not
// placed), zoom, the selected event-table item and the x and y windows (−1 when unset).

namespace shp {

struct ReportGraphView {
    double m_subCursorA = -1.0;
    double m_cursorA = -1.0;
    double m_cursorB = -1.0;
    double m_subCursorB = -1.0;
    double m_horizontalZoom = 0.0;
    double m_verticalZoom = 0.0;
    double m_xOffset = 0.0;
    double m_verticalOffset = 0.0;
    int m_zoomOnEvent = 0;
    int m_selectedItem = 0;
    // Kilometres.
    double m_xWindowMax = -1.0;
    double m_xWindowMin = -1.0;
    // dB.
    double m_yWindowMax = -1.0;
    double m_yWindowMin = -1.0;
    double m_traceLengthKm = 0.0;
    double m_displayRange = 0.0;
};

} // namespace shp
