#pragma once
// The DUVE event table as both report composers lay it out (the report printer's and this
// library's): the framed section that continues over pages, the table's columns and heading
// row, the unit of the attenuation column, and the marks of a value checked against the
// acceptance thresholds.

#include "print/qvtpr16/TableBuffer.h"

#include <string>
#include <vector>

namespace qvtp {

class CPrint;

// The attenuation column's heading and values come from one unit, so that a value can never be
// printed per metre under a per-kilometre heading.
class AttenuationUnit {
public:
    // The unit's label and its length in metres ("km", 1000).
    AttenuationUnit(std::string label, double metres) : m_label(std::move(label)), m_metres(metres) { }

    std::string Heading() const { return "(dB/" + m_label + ")"; }
    double FromPerMetre(double dBPerMetre) const { return dBPerMetre * m_metres; }
    double FromPerKilometre(double dBPerKilometre) const { return dBPerKilometre * m_metres / 1000.0; }

private:
    std::string m_label;
    double m_metres;
};

// A checked value: pass 0, warning 1, fail 2.
enum ValueState : int { StatePass = 0, StateWarning = 1, StateFail = 2 };
// Warnings on grey (framed on a thermal printer, whose grey is unreadable), failures white on black.
CellMark ValueMark(int state, bool thermal);

struct EventTableColumn {
    int m_width = 0;
    // The heading's lines, centred; an empty line is left out.
    std::vector<std::string> m_heading;
};

struct EventTableShape {
    std::string m_title;
    // The font of the cells, and the one whose line height spaces the rows.
    int m_fontSlot = 0;
    int m_rowFont = 0;
    bool m_thermal = false;
    // Rows below the heading row.
    int m_rows = 0;
    std::vector<EventTableColumn> m_columns;
    // Extra space above the section, in page units.
    int m_gap = 0;
};

// The table (indented 100, not on a thermal printer) with its heading row, to be filled before
// it is printed; every data row after the first joins the one above it.
void BeginEventTable(CPrint& engine, const EventTableShape& shape);
// The filled table with its rules, in its section titled across the text band: on a new page
// unless the heading and the first two rows fit on this one. The section stays open.
void PrintEventTableSection(CPrint& engine, const EventTableShape& shape);
// The cursor back up one line, and the section closed.
void EndEventTable(CPrint& engine, int fontSlot);

} // namespace qvtp
