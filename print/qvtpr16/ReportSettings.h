#pragma once
// What the host sets for the DUVE reports through the exports, handed to the report composer
// when a job creates it.

#include <string>

namespace qvtp {

struct DuveOptions {
    int m_showSections = 0;
    int m_showSubEvents = 0;
    int m_markFailures = 0;
    int m_printNotes = 0;
    short m_colourCode = 0;
    int m_pulseInTime = 0;
};

struct AcceptanceThresholds {
    double m_t1 = 0.0;
    double m_t2 = 0.0;
    double m_t3 = 0.0;
    double m_t4 = 0.0;
};

// The marker measurement of the host's trace view.
struct DuveMode {
    // -1: no marker measurement.
    int m_mode = -1;
    std::string m_value1;
    std::string m_value2;
    float m_positionA = 0.0f;
    float m_positionB = 0.0f;
    float m_levelA = 0.0f;
    float m_levelB = 0.0f;
};

struct ReportSettings {
    float m_detectionThreshold = 0.0f;
    DuveOptions m_options;
    AcceptanceThresholds m_thresholds;
    int m_includeSpanStartLoss = 0;
    int m_includeSpanEndLoss = 0;
    int m_batchPrint = 1;
    int m_traceComparison = 0;
    DuveMode m_mode;
    int m_differenceDisplay = 0;
    int m_online = 0;
};

} // namespace qvtp
