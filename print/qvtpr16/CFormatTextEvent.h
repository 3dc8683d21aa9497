#pragma once
// The texts of one row of the DUVE event table: number, location, type, loss, reflectance,
// attenuation and cumulative loss. One formatter per table, fed the events in order; it decides
// which events get a row and a number, merges the fibre sections between hidden events and keeps
// the cumulative loss of the span. A merged fault's sub-events add lines to its location, loss,
// reflectance and cumulative texts, one each, separated by CR LF.

#include "print/qvtpr16/CPrintDistanceUnit.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

class CMultLang;

namespace qvtp {

// One sub-event of a merged fault, as the file manager gives it.
struct SubEventRecord {
    short m_type = 0;
    long m_cursorInit = 0;
    long m_cursorPeak = 0;
    double m_reflectance = -1000.0;
};

// The sub-events of the file manager's current event (of the aligned result when bidirectional).
std::vector<SubEventRecord> FillSubEvents(bool bidirectional = false);

class CFormatTextEvent {
public:
    explicit CFormatTextEvent(const std::string& unitSystem);

    void Reset(int keepSettings);
    void SetMode(int mode);
    void SetTrace(float metresPerSample, float origin, int acquisitionOffset, float expectedLaunchLevel, int family);
    void SetThresholds(double nonReflectiveLoss, double reflectiveLoss, double reflectance, double attenuation);
    void SetEvent(int type, unsigned short status, unsigned short position, unsigned short length, float loss,
        float reflectance, float attenuation, float curveLevel, long cursorB, std::span<const std::uint16_t> samples);
    // After SetEvent, which clears them: the current event's sub-events, copied.
    void SetSubEvents(std::span<const SubEventRecord> subEvents) { m_subEvents.assign(subEvents.begin(), subEvents.end()); }
    // After SetEvent, which clears it: where the file places the event, in metres from the front
    // panel, so that its location is the file's own rather than its sample's.
    void SetEventDistance(double metres) { m_distance = metres; }

    // One aligned fault of a bidirectional fibre: its averaged loss and attenuation (dB/km), and
    // the loss seen from each end.
    void SetBidirEvent(int type, unsigned short status, unsigned short position, unsigned short length,
        float averageLoss, float averageAttenuation, float lossAB, float lossBA);
    // The loss of the current row: an event's own, a fibre section's with the losses of the events
    // without a row since the last row.
    float RowLoss() const { return IsFibreSection() ? m_accumulatedLoss : m_loss; }
    float LossAB() const { return m_lossAB; }
    float LossBA() const { return m_lossBA; }

    int FormatNumber(std::string& text);
    float FormatLocation(std::string& text);
    void FormatType(std::string& text);
    void FormatLoss(float loss, std::string& text);
    void FormatReflectance(std::string& text);
    void FormatAttenuation(std::string& text);
    float FormatCumulative(std::string& text);

    bool IsNumberedType() const { return m_type == 1 || m_type == 2 || (m_type >= 4 && m_type <= 10 && m_type != 6); }
    bool IsFibreSection() const { return m_type == 3; }
    bool IsLaunchLevel() const { return m_type == 8; }
    bool HasCumulative() const { return m_type >= 1 && m_type <= 10 && (m_type != 3 || m_showSections); }
    bool HasLocation() const { return m_type >= 1 && m_type <= 10 && m_type != 3; }
    bool IsReflectiveType() const { return m_type == 4 || m_type == 5 || m_type == 10; }
    bool IsLossType() const { return m_type == 1 || m_type == 2 || m_type == 3 || m_type == 7 || m_type == 10; }
    bool HasReflectance() const { return m_type == 4 || m_type == 5 || m_type == 7 || m_type == 8 || m_type == 10; }

    // Set by the report page.
    double m_numberingThreshold = 0.0;
    // Build 14's texts of the event types; not owned.
    CMultLang* m_multLang = nullptr;
    int m_showSections = 1;
    int m_showSubEvents = 1;
    int m_markBeyond = 0;
    int m_spanOnly = 0;
    int m_includeStartLoss = 1;
    int m_includeEndLoss = 1;

private:
    // The sub-events that take lines of their own.
    std::size_t SubEventLines() const { return m_type == 5 && m_showSubEvents ? m_subEvents.size() : 0; }
    std::string ReflectanceText(double reflectance, bool rounded) const;
    bool AddsLoss() const { return IsLossType() || m_type == 4 || m_type == 5; }
    void UpdateCumulative();

    int m_family = 0;
    float m_metresPerSample = 0.0f;
    float m_origin = 0.0f;
    int m_offset = 0;
    float m_expectedLaunch = 0.0f;
    int m_type = 0;
    unsigned short m_status = 0;
    unsigned short m_position = 0;
    double m_distance = std::numeric_limits<double>::quiet_NaN();
    unsigned short m_length = 0;
    float m_loss = 1000.0f;
    float m_reflectance = -1000.0f;
    float m_attenuation = 1000.0f;
    float m_curveLevel = 0.0f;
    unsigned short m_startMask = 0x0800;
    unsigned short m_endMask = 0x1000;
    int m_counter = -1;
    float m_cumulative = 1000.0f;
    int m_started = 0;
    int m_mode = 1;
    double m_nonReflectiveThreshold = 0.0;
    double m_reflectiveThreshold = 0.0;
    double m_reflectanceThreshold = 0.0;
    double m_attenuationThreshold = 0.0;
    int m_pastSpanEnd = 0;
    unsigned short m_mergedLength = 0;
    float m_accumulatedLoss = 0.0f;
    CPrintDistanceUnit m_unit;
    long m_cursorB = 0;
    long m_fitStart = 0;
    std::span<const std::uint16_t> m_samples;
    bool m_recomputeAttenuation = false;
    // Aligned faults carry their attenuation: nothing to fit.
    bool m_bidirectional = false;
    float m_lossAB = 1000.0f;
    float m_lossBA = 1000.0f;
    std::vector<SubEventRecord> m_subEvents;
};

} // namespace qvtp
