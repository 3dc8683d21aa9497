/*
 * Holds the settings as plain members behind virtual accessors, so that a mode's subclass can drop
 * a change or answer with a fixed value while callers keep using the base type. Visits go to the
 * members and bypass those overrides: a value that a getter hides is still visited and stays in
 * the object. The setters do no range check, apart from the pulse width choice, which is folded to
 * 0 or 1.
 */
#pragma once
// Display preferences of the whole application: grid, zoom window, units, decimals, and which
// marker measurements are shown.

#include "app/SetupModel/COTDRSerialize.h"

class CSrzSetupGeneral : public SetupRecord<CSrzSetupGeneral> {
public:
    static constexpr WORD kVersion = 8;

    CSrzSetupGeneral();

    const char* RecordName() const override { return "CSrzSetupGeneral"; }
    void VisitFields(FieldVisitor& fields) override;

    virtual void SetTraceDisplayMode(SHORT mode) { m_traceDisplayMode = mode; }
    virtual SHORT GetTraceDisplayMode() const { return m_traceDisplayMode; }
    virtual void SetDistanceUnit(SHORT unit) { m_distanceUnit = unit; }
    virtual SHORT GetDistanceUnit() const { return m_distanceUnit; }
    virtual void SetGrid(LONG grid) { m_grid = grid; }
    virtual LONG GetGrid() const { return m_grid; }
    virtual void SetZoomWindow(LONG shown) { m_zoomWindow = shown; }
    virtual LONG GetZoomWindow() const { return m_zoomWindow; }
    virtual void SetPulseWidthDisplay(LONG display) { m_pulseWidthDisplay = display; }
    // Only 1 selects 1; 0, 2 and -1 all become 0. SetPulseWidthDisplay stores its argument
    // unchanged.
    virtual void SetPulseWidthDisplayChoice(SHORT choice) { m_pulseWidthDisplay = choice == 1 ? 1 : 0; }
    virtual LONG GetPulseWidthDisplay() const { return m_pulseWidthDisplay; }
    virtual void SetConfigurationSource(SHORT source) { m_configurationSource = source; }
    virtual SHORT GetConfigurationSource() const { return m_configurationSource; }
    virtual void SetSavedSetupName(const CString& name) { m_savedSetupName = name; }
    virtual CString GetSavedSetupName() const { return m_savedSetupName; }
    virtual CString GetDistanceUnitName() const;
    virtual void SetInvertedColours(LONG inverted) { m_invertedColours = inverted; }
    virtual LONG GetInvertedColours() const { return m_invertedColours; }
    virtual void SetLossDecimals(LONG count) { m_lossDecimals = count; }
    virtual LONG GetLossDecimals() const { return m_lossDecimals; }
    virtual void SetReflectanceDecimals(LONG count) { m_reflectanceDecimals = count; }
    virtual LONG GetReflectanceDecimals() const { return m_reflectanceDecimals; }
    virtual void SetAttenuationDecimals(LONG count) { m_attenuationDecimals = count; }
    virtual LONG GetAttenuationDecimals() const { return m_attenuationDecimals; }
    virtual void SetDistanceDecimals(LONG count) { m_distanceDecimals = count; }
    virtual LONG GetDistanceDecimals() const { return m_distanceDecimals; }
    virtual void SetOrlDecimals(LONG count) { m_orlDecimals = count; }
    virtual LONG GetOrlDecimals() const { return m_orlDecimals; }
    virtual void SetLossMethods(LONG methods) { m_lossMethods = methods; }
    virtual LONG GetLossMethods() const { return m_lossMethods; }
    virtual void SetAttenuationMethods(LONG methods) { m_attenuationMethods = methods; }
    virtual LONG GetAttenuationMethods() const { return m_attenuationMethods; }

private:
    LONG m_grid = 1;
    LONG m_zoomWindow = 1;
    SHORT m_traceDisplayMode = 0;
    SHORT m_distanceUnit = 0;
    LONG m_pulseWidthDisplay = 0;
    SHORT m_configurationSource = 1;
    CString m_savedSetupName;
    LONG m_invertedColours = 0;
    LONG m_lossDecimals = 3;
    LONG m_reflectanceDecimals = 1;
    LONG m_attenuationDecimals = 3;
    LONG m_distanceDecimals = 4;
    LONG m_orlDecimals = 2;
    LONG m_lossMethods = 0;
    LONG m_attenuationMethods = 0;
};

// Automatic and template operation pin the display choices.
class CAutoSrzSetupGeneral : public CSrzSetupGeneral {
public:
    // An empty setter leaves the member at its initial or visited value, and the inherited getter
    // still returns that value; only the getters overridden below give a fixed answer.
    void SetTraceDisplayMode(SHORT) override { }
    void SetDistanceUnit(SHORT) override { }
    void SetGrid(LONG) override { }
    void SetZoomWindow(LONG) override { }
    void SetPulseWidthDisplayChoice(SHORT) override { }
    void SetConfigurationSource(SHORT) override { }
    SHORT GetConfigurationSource() const override { return 1; }
    // The name setter is not overridden, so a name can still be stored; it just does not show
    // through this getter.
    CString GetSavedSetupName() const override { return {}; }
};

// A type of its own with exactly the automatic behaviour; a change to the parent changes it too.
class CTemplateSrzSetupGeneral : public CAutoSrzSetupGeneral { };

// Derives from the plain class, not from the automatic one, so trace display, unit, grid and pulse
// width stay changeable here.
class CBidirSrzSetupGeneral : public CSrzSetupGeneral {
public:
    void SetZoomWindow(LONG) override { }
    // Fixed at 0 although m_zoomWindow starts at 1, so the member and the getter can differ.
    LONG GetZoomWindow() const override { return 0; }
    void SetConfigurationSource(SHORT) override { }
    SHORT GetConfigurationSource() const override { return 1; }
    CString GetSavedSetupName() const override { return {}; }
};
