#pragma once
// A curve reduced to a printed plot's columns, as both report renderers draw it: each column keeps
// the mean of its samples and their lowest and highest, and the curve runs through each column's
// whole range, so that a reflection one sample wide among the hundred a column holds still shows.

#include "platform/gdi/GdiTypes.h"

#include <vector>

namespace qvtp {

// Level units; all 0 for a column without data.
struct ColumnLevels {
    double m_mean = 0.0;
    int m_low = 0;
    int m_high = 0;
};

// The samples from `from` up to `to`. With `gaps` a sample at or below 0 holds no data: it counts
// in the mean's divisor but not in its sum, nor in the lowest and highest, and a column at least
// half without data is all 0.
ColumnLevels ReduceColumn(const int* samples, int from, int to, bool gaps);

// A column as drawn: its x and the device rows of its two ends.
struct ColumnRows {
    int m_x = 0;
    int m_first = 0;
    int m_second = 0;
};

// The polyline through the columns: each one's range from the end nearer the point before it to
// the other, so that a column joins the next where the curve goes on.
std::vector<POINT> ColumnRangePolyline(const std::vector<ColumnRows>& columns);

} // namespace qvtp
