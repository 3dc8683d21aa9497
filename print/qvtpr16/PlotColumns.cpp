/*
 * Reduces the samples behind each plot column to a mean, a low and a high, then joins the columns'
 * row ranges into one polyline.
 */
#include "print/qvtpr16/PlotColumns.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace qvtp {

ColumnLevels ReduceColumn(const int* samples, int from, int to, bool gaps)
{
    long long sum = 0;
    int empty = 0;
    int low = INT_MAX;
    int high = INT_MIN;
    for (int i = from; i < to; ++i) {
        const int value = samples[i];
        if (gaps && value <= 0) {
            ++empty;
            continue;
        }
        sum += value;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // At least 1, so an empty range never divides by zero.
    const int length = std::max(1, to - from);
    // Low stays above high when no sample counted. With gaps, 0, 0, 5, 7 gives all 0, while 0, 4,
    // 5, 7 gives mean 16 / 4 = 4, low 4 and high 7.
    if (low > high || (gaps && 2 * empty >= length))
        return {};
    return {double(sum) / length, low, high};
}

std::vector<POINT> ColumnRangePolyline(const std::vector<ColumnRows>& columns)
{
    std::vector<POINT> points;
    points.reserve(2 * columns.size());
    for (const auto& column : columns) {
        const int top = std::min(column.m_first, column.m_second);
        const int bottom = std::max(column.m_first, column.m_second);
        // The first column and ties start at the top.
        const bool fromTop = points.empty() || std::abs(points.back().y - top) <= std::abs(points.back().y - bottom);
        points.push_back({column.m_x, fromTop ? top : bottom});
        if (top != bottom)
            points.push_back({column.m_x, fromTop ? bottom : top});
    }
    return points;
}

} // namespace qvtp
