/*
 * Holds the trace and cursor that both views and the status bar read. A new document gets a
 * computed trace, while an opened one is filled by Serialize. The loss is not stored: it is worked
 * out from the levels and the cursor at each request.
 */
#include "tools/docview-demo/DemoDocument.h"

#include "platform/framework/CArchive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CDemoDocument, CDocument)

namespace {

constexpr int kSamples = 500;
// A file holds no more samples than this; a larger count is a broken file.
constexpr int kMaxSamples = 1 << 20;

// Fibre loss of 0.35 dB/km with a splice, a connector reflection and the fibre end.
std::vector<double> syntheticTrace(double spanKm)
{
    std::vector<double> levels;
    for (int i = 0; i < kSamples; ++i) {
        // Dividing by kSamples - 1 puts the last sample exactly at the span: i = 499 gives 25 km.
        double km = spanKm * i / (kSamples - 1);
        double level = 26.0 - 0.35 * km;
        if (km > 8.0)
            level -= 0.8;
        if (std::abs(km - 14.0) < 0.15)
            level += 6.0;
        if (km > 14.0)
            level -= 0.5;
        // This replaces the level instead of lowering it, so it must come after the other steps.
        if (km > 21.0)
            level = 2.0;
        levels.push_back(level);
    }
    return levels;
}

} // namespace

void CDemoDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The reading half below must keep this order, with the count ahead of the levels.
        ar << m_spanKm << m_cursorKm << static_cast<int>(m_levels.size());
        for (double level : m_levels)
            ar << level;
        return;
    }
    int count = 0;
    ar >> m_spanKm >> m_cursorKm >> count;
    // Two samples are the least that span a distance. The negated comparison also refuses a NaN
    // span, which a plain <= 0 would let through.
    if (count < 2 || count > kMaxSamples || !(m_spanKm > 0))
        throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    m_levels.resize(static_cast<std::size_t>(count));
    for (double& level : m_levels)
        ar >> level;
}

void CDemoDocument::DeleteContents()
{
    m_levels.clear();
    m_spanKm = 25.0;
    m_cursorKm = 10.0;
}

BOOL CDemoDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_levels = syntheticTrace(m_spanKm);
    return TRUE;
}

double CDemoDocument::levelAt(double km) const
{
    if (m_levels.empty())
        return 0.0;
    auto last = static_cast<double>(m_levels.size() - 1);
    // Picks the nearest sample: 10 km of 25 with 500 samples gives 199.6, so index 200. The clamp
    // keeps positions outside the span on the first or last sample.
    auto index = static_cast<std::size_t>(std::clamp(std::round(km / m_spanKm * last), 0.0, last));
    return m_levels[index];
}

double CDemoDocument::lossToCursor() const
{
    return m_levels.empty() ? 0.0 : m_levels.front() - levelAt(m_cursorKm);
}
