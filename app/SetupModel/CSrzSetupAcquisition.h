#pragma once
// Acquisition and analysis settings that do not depend on the module.

#include "app/SetupModel/COTDRSerialize.h"

#include <vector>

class CSrzSetupAcquisition : public SetupRecord<CSrzSetupAcquisition> {
public:
    static constexpr WORD kVersion = 11;
    static constexpr LONG kMostValueLists = 2;
    static constexpr LONG kMostValues = 100000;

    // A module with multimode fibre codes detects the end of fibre at 3 dB, others at 5 dB.
    explicit CSrzSetupAcquisition(bool multimodeModule = false);

    const char* RecordName() const override { return "CSrzSetupAcquisition"; }
    void VisitFields(FieldVisitor& fields) override;

    virtual void SetAnalyzeAfterAcquisition(LONG on) { m_analyzeAfterAcquisition = on; }
    virtual LONG GetAnalyzeAfterAcquisition() const { return m_analyzeAfterAcquisition; }
    virtual void SetFirstConnectorCheck(LONG on) { m_firstConnectorCheck = on; }
    virtual LONG GetFirstConnectorCheck() const { return m_firstConnectorCheck; }
    void SetClearFiles(LONG on) { m_clearFiles = on; }
    LONG GetClearFiles() const { return m_clearFiles; }
    void SetBeepWhenComplete(LONG on) { m_beepWhenComplete = on; }
    LONG GetBeepWhenComplete() const { return m_beepWhenComplete; }

    LONG m_spanEndFromFiberEnd = 1;
    double m_spanStart = 0.0; // metres
    double m_spanEnd = 0.0;
    double m_spliceLossThreshold = 0.02;
    double m_reflectanceThreshold = -72.0;
    double m_endOfFiberThreshold;
    LONG m_autoRangeTimeIndex = 0;
    std::vector<std::vector<double>> m_valueLists; // at most two
    std::vector<double> m_furtherList;

private:
    double m_defaultEndOfFiber;
    LONG m_analyzeAfterAcquisition = 1;
    LONG m_firstConnectorCheck = 1;
    LONG m_clearFiles = 1;
    LONG m_beepWhenComplete = 1;
};

class CAutoSrzSetupAcquisition : public CSrzSetupAcquisition {
public:
    using CSrzSetupAcquisition::CSrzSetupAcquisition;
    void SetAnalyzeAfterAcquisition(LONG) override { }
    LONG GetAnalyzeAfterAcquisition() const override { return 1; }
    void SetFirstConnectorCheck(LONG) override { }
};

class CTemplateSrzSetupAcquisition : public CAutoSrzSetupAcquisition {
public:
    using CAutoSrzSetupAcquisition::CAutoSrzSetupAcquisition;
};

class CBidirSrzSetupAcquisition : public CAutoSrzSetupAcquisition {
public:
    using CAutoSrzSetupAcquisition::CAutoSrzSetupAcquisition;
    LONG GetFirstConnectorCheck() const override { return 0; }
};
