/*
 * Turns one event after another into the cell texts of a table row, carrying span state between
 * events. SetTrace comes before the events; for each event SetEvent or SetBidirEvent comes first,
 * then FormatNumber, then the other Format methods. FormatNumber decides whether the event gets a
 * row and updates the merged length, accumulated loss, fit start and cumulative loss that the
 * later methods and RowLoss read. It has to run for hidden events too, since their losses feed
 * later rows. Losses and attenuations of 1000 and reflectances of -1000 stand for no value.
 */
#include "print/qvtpr16/CFormatTextEvent.h"

#include "print/qvtpr16/FitLine.h"
#include "print/qvtpr16/MultLangTexts.h"

#include "platform/dockeeper/DocKeeper.h"

#include <cmath>
#include <cstdio>

namespace qvtp {
namespace {

constexpr const char* kNoValue = "  - - ";
constexpr const char* kOutOfRange = "  ~ ~ ";

// Shared by every formatter: the events of two tables are never formatted interleaved.
int g_previousShown = 0;

std::string fixed(const char* pattern, double value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Compared at the printed precision only.
double roundedTo(double value, double scale) { return std::trunc((value + 0.5 / scale) * scale) / scale; }

} // namespace

std::vector<SubEventRecord> FillSubEvents(bool bidirectional)
{
    const unsigned count = bidirectional ? data_GetNbOfSubEventBidir() : data_GetNbOfSubEvent();
    std::vector<SubEventRecord> records(count);
    for (unsigned i = 0; i < count; ++i) {
        // The getters take no index and read the sub-event selected here, so the selection must
        // come first in each turn.
        data_SetSubEventIndex(int(i));
        if (bidirectional)
            records[i] = { data_GetSubEventBidirType(), long(data_GetSubEventBidirCursorInit()),
                long(data_GetSubEventBidirCursorPeak()), data_GetSubEventBidirReflectance() };
        else
            records[i] = { data_GetSubEventType(), long(data_GetSubEventCursorInit()), long(data_GetSubEventCursorPeak()),
                data_GetSubEventReflectance() };
    }
    return records;
}

CFormatTextEvent::CFormatTextEvent(const std::string& unitSystem) : m_unit(unitSystem) { Reset(0); }

void CFormatTextEvent::Reset(int keepSettings)
{
    // A counter of -1 means outside the span, and a cumulative loss of 1000 means that no sum has
    // begun.
    m_counter = -1;
    m_cumulative = 1000.0f;
    m_started = 0;
    m_mode = 1;
    m_startMask = 0x0800;
    m_endMask = 0x1000;
    m_pastSpanEnd = 0;
    m_mergedLength = 0;
    m_accumulatedLoss = 0.0f;
    // With keepSettings non-zero, the span state and mode start afresh while thresholds and
    // switches survive. The scale from SetTrace and the current event stay in both cases.
    if (keepSettings)
        return;
    m_nonReflectiveThreshold = m_reflectiveThreshold = m_reflectanceThreshold = m_attenuationThreshold = 0.0;
    m_numberingThreshold = 0.0;
    m_showSections = 1;
    m_showSubEvents = 1;
    m_markBeyond = 0;
    m_spanOnly = 0;
    m_includeStartLoss = 1;
    m_includeEndLoss = 1;
}

void CFormatTextEvent::SetMode(int mode)
{
    m_mode = mode;
    m_startMask = 0x0800;
    m_endMask = 0x1000;
}

void CFormatTextEvent::SetTrace(float metresPerSample, float origin, int acquisitionOffset, float expectedLaunchLevel, int family)
{
    m_metresPerSample = metresPerSample;
    m_origin = origin;
    m_offset = acquisitionOffset;
    m_expectedLaunch = expectedLaunchLevel;
    m_family = family;
}

void CFormatTextEvent::SetThresholds(double nonReflectiveLoss, double reflectiveLoss, double reflectance, double attenuation)
{
    m_nonReflectiveThreshold = nonReflectiveLoss;
    m_reflectiveThreshold = reflectiveLoss;
    m_reflectanceThreshold = reflectance;
    m_attenuationThreshold = attenuation;
}

void CFormatTextEvent::SetEvent(int type, unsigned short status, unsigned short position, unsigned short length, float loss,
    float reflectance, float attenuation, float curveLevel, long cursorB, std::span<const std::uint16_t> samples)
{
    m_type = type;
    m_status = status;
    m_position = position;
    // NaN makes FormatLocation work from the sample position. A distance left over from the
    // previous event would place this one wrongly.
    m_distance = std::numeric_limits<double>::quiet_NaN();
    m_length = length;
    m_loss = loss;
    m_reflectance = reflectance;
    m_attenuation = attenuation;
    m_curveLevel = curveLevel;
    m_cursorB = cursorB;
    // Only a view is kept: the caller's samples must stay alive until FormatAttenuation has run
    // for this event.
    m_samples = samples;
    m_bidirectional = false;
    m_subEvents.clear();
}

void CFormatTextEvent::SetBidirEvent(int type, unsigned short status, unsigned short position, unsigned short length,
    float averageLoss, float averageAttenuation, float lossAB, float lossBA)
{
    // FormatAttenuation expects a value per sample and scales it back to kilometres, so SetTrace
    // must have set the scale already. At 0.5 m per sample, 0.2 dB/km becomes 0.0001 here.
    const float perSample = std::fabs(averageAttenuation) >= 1000.0f ? averageAttenuation
                                                                      : averageAttenuation * m_metresPerSample / 1000.0f;
    SetEvent(type, status, position, length, averageLoss, -1000.0f, perSample, 0.0f, 0, {});
    m_bidirectional = true;
    m_lossAB = lossAB;
    m_lossBA = lossBA;
}

void CFormatTextEvent::UpdateCumulative()
{
    if (!HasCumulative())
        return;
    if (m_status & m_startMask) {
        // The start event opens the sum with its own loss or with 0. Type 7 opens none: after a
        // Reset the 1000 stays, and later events then add nothing.
        m_started = 1;
        if (m_type == 7)
            return;
        m_cumulative = 0.0f;
        if (m_includeStartLoss && m_loss != 1000.0f)
            m_cumulative = m_loss;
        return;
    }
    if (!m_started || m_cumulative == 1000.0f || m_loss == 1000.0f || !AddsLoss())
        return;
    if ((m_status & m_endMask) && !m_includeEndLoss)
        return;
    // A start loss of 0.1, a section of 0.2 and an event of 0.05 give 0.35, or 0.25 with
    // m_includeStartLoss off.
    m_cumulative += m_loss;
}

int CFormatTextEvent::FormatNumber(std::string& text)
{
    text.clear();
    if (m_status & m_startMask)
        m_counter = 0;
    int shown = 1;
    // The events that open and close the span keep their row however small their loss is.
    if (!(m_status & (m_startMask | m_endMask)) && std::fabs(m_loss) < std::fabs(m_numberingThreshold))
        shown = 0;
    if (IsNumberedType()) {
        // An event with this status bit shows a question mark and uses up no number, so the next
        // one continues the count.
        if (m_status & 0x0008) {
            text = " ?";
        } else if (shown && m_counter >= 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%2d", ++m_counter);
            text = number;
        }
    } else if (m_type == 6 && shown && m_counter >= 0) {
        text = " X";
    } else if (IsFibreSection() && !m_showSections) {
        shown = 0;
    }
    if (m_spanOnly && m_counter < 0)
        shown = 0;
    // The counter closes only after the end event has been numbered and tested against m_spanOnly,
    // so that event still belongs to the span.
    if (m_status & m_endMask)
        m_counter = -1;
    // A shown event starts a new stretch of fibre: merged length, loss and the fit of the next
    // sections count from here.
    if (shown && !IsFibreSection()) {
        m_mergedLength = 0;
        m_accumulatedLoss = 0.0f;
        m_fitStart = m_cursorB;
    }
    // Drops the loss that the previous row added for itself. After a shown event of 0.05, a
    // section of 0.2 starts at 0.2; a hidden event of 0.01 brings 0.21, and a following section of
    // 0.3 gives RowLoss 0.51.
    if (shown && g_previousShown)
        m_accumulatedLoss = 0.0f;
    if (!shown && !IsFibreSection())
        m_recomputeAttenuation = true;
    // Runs whether or not the event is shown, so the cumulative loss includes events without a
    // row.
    UpdateCumulative();
    if (IsFibreSection())
        m_mergedLength = static_cast<unsigned short>(m_mergedLength + m_length);
    if (AddsLoss() && std::fabs(m_loss) < 1000.0f)
        m_accumulatedLoss += m_loss;
    g_previousShown = shown;
    return shown;
}

float CFormatTextEvent::FormatLocation(std::string& text)
{
    text.clear();
    if (!HasLocation())
        return 0.0f;
    // Position 1000 with offset 0, 0.5 m per sample and an origin of 20 lies at 480.
    const float location = std::isfinite(m_distance) ? float(m_distance - m_origin)
                                                     : float(m_position + m_offset) * m_metresPerSample - m_origin;
    text = m_unit.FormatDistance(location, true, true);
    for (std::size_t i = 0; i < SubEventLines(); ++i)
        text += "\r\n" + m_unit.FormatDistance(float(m_subEvents[i].m_cursorInit) * m_metresPerSample - m_origin, true, true);
    return location;
}

void CFormatTextEvent::FormatType(std::string& text)
{
    text.clear();
    static constexpr UINT kIds[] = { 0, 10064, 10065, 10066, 10067, 10068, 10069, 10070, 10071, 10072, 10073 };
    if (m_type < 1 || m_type > 10)
        return;
    text = LibraryText(m_multLang, kIds[m_type]);
    // The length already includes this section, added by FormatNumber. Sections of 100 and 300
    // samples around a hidden event print the length of 400 samples.
    if (IsFibreSection())
        text += " (" + m_unit.FormatDistanceWithUnit(m_mergedLength * m_metresPerSample, true, true) + ")";
}

void CFormatTextEvent::FormatLoss(float loss, std::string& text)
{
    text.clear();
    // For this type the cell judges the launch level instead of giving a loss, and stays empty
    // when the level is acceptable.
    if (IsLaunchLevel()) {
        if (m_mode == 2)
            text = kNoValue;
        else if (m_curveLevel >= 64.0f || m_curveLevel <= 0.0f)
            text = "  ???? ";
        else if (m_curveLevel < m_expectedLaunch && m_offset == 0)
            text = "  <<<< ";
        return;
    }
    if (!IsLossType() && !IsReflectiveType())
        return;
    if (std::fabs(loss) >= 100.0f) {
        text = std::fabs(loss) >= 1000.0f ? kNoValue : kOutOfRange;
        return;
    }
    // Type 10 is both a loss type and a reflective one; the reflective threshold applies to it.
    const double threshold = IsReflectiveType() ? m_reflectiveThreshold : m_nonReflectiveThreshold;
    // With a threshold of 0.3, a loss of 0.3004 rounds to 0.300 and stays unmarked, while 0.3006
    // rounds to 0.301 and gets the asterisk.
    const bool beyond = m_markBeyond && roundedTo(loss, 1000.0) > threshold && !IsFibreSection();
    text = fixed(beyond ? "%6.3f*" : "%6.3f", loss);
    for (std::size_t i = 0; i < SubEventLines(); ++i)
        text += "\r\n";
}

// Sub-events are compared at the printed tenth.
std::string CFormatTextEvent::ReflectanceText(double r, bool rounded) const
{
    // Exactly -1000, 0 and positive values print as no value; anything below -1000 prints as out
    // of range.
    if (!(r > -1000.0 && r < 0.0))
        return r < -1000.0 ? kOutOfRange : kNoValue;
    std::string text = (m_status & 0x0400) ? ">" + fixed("%5.1f", r) : fixed("%5.1f", r);
    const double compared = rounded ? std::trunc((r + 0.05) * 10.0) * 0.1 : r;
    if (m_markBeyond && compared > m_reflectanceThreshold)
        text += "*";
    return text;
}

void CFormatTextEvent::FormatReflectance(std::string& text)
{
    text.clear();
    if (!HasReflectance())
        return;
    text = ReflectanceText(m_reflectance, false);
    for (std::size_t i = 0; i < SubEventLines(); ++i)
        text += "\r\n" + ReflectanceText(m_subEvents[i].m_reflectance, true);
}

void CFormatTextEvent::FormatAttenuation(std::string& text)
{
    text.clear();
    if (IsLaunchLevel()) {
        if (m_mode == 2)
            text = kNoValue;
        return;
    }
    if (!IsFibreSection())
        return;
    const AttenuationUnit column = m_unit.AttenuationColumn();
    const double threshold = column.FromPerKilometre(m_attenuationThreshold);
    double perSample = m_attenuation;
    // After a hidden event the section's own attenuation covers only its last part, so a line is
    // fitted from the last shown event's cursor to this section's cursor.
    if (m_recomputeAttenuation && !m_bidirectional) {
        double slope = 0.0;
        double intercept = 0.0;
        m_recomputeAttenuation = false;
        // A section whose ends coincide has no slope to print.
        if (!FitLine(m_fitStart, m_cursorB, m_samples, slope, intercept)) {
            text = kNoValue;
            return;
        }
        // A falling line has a negative slope; turning the sign makes it a positive attenuation.
        perSample = -slope;
    }
    if (m_metresPerSample <= 0.0f) {
        text = kNoValue;
        return;
    }
    // m_attenuation changes here from per sample to per kilometre, so this method may run only
    // once per SetEvent; a second call would scale it again.
    m_attenuation = float(perSample * 1000.0 / m_metresPerSample);
    const double value = column.FromPerKilometre(m_attenuation);
    if (std::fabs(value) >= 100.0) {
        text = std::fabs(m_attenuation) >= 1000.0f ? kNoValue : kOutOfRange;
        return;
    }
    if (m_markBeyond && roundedTo(value, 1000.0) > threshold) {
        text = fixed(m_family ? "%6.3f*" : "%6.2f*", value);
        return;
    }
    text = fixed("%6.3f", value);
}

float CFormatTextEvent::FormatCumulative(std::string& text)
{
    text.clear();
    if (!HasCumulative())
        return m_cumulative;
    if (m_type == 7 || m_cumulative == 1000.0f || m_pastSpanEnd)
        text = kNoValue;
    else
        text = fixed("%6.3f", m_cumulative);
    for (std::size_t i = 0; i < SubEventLines(); ++i)
        text += "\r\n";
    // Set after the text is made, so the end event still prints its sum and later rows print no
    // value until Reset. It relies on this method being called for the end event.
    if (m_status & m_endMask)
        m_pastSpanEnd = 1;
    return m_cumulative;
}

} // namespace qvtp
