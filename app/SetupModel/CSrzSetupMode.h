/*
 * Keeps the mode number and its options as plain members behind virtual accessors; subclasses for
 * the automatic, template and bidirectional modes drop some changes and fix some answers. Only
 * accessors are overridden, so VisitFields and assignment work on the stored members whatever a
 * subclass reports. The text and the enabling flag are not visited, so a visitor neither sees nor
 * changes them.
 */
#pragma once
// The measurement mode and the options of the automatic and template modes.

#include "app/SetupModel/COTDRSerialize.h"

class CSrzSetupMode : public SetupRecord<CSrzSetupMode> {
public:
    static constexpr WORD kVersion = 7;
    // The mode is visited as a 16-bit number, so these values must keep their meaning for stored
    // records to read back alike.
    enum Mode : SHORT { Advanced = 0, Auto = 1, Template = 2, Bidirectional = 3 };

    CSrzSetupMode();
    CSrzSetupMode(const CSrzSetupMode&) = default;
    // Copies every field but the enabling flag, which belongs to the object.
    CSrzSetupMode& operator=(const CSrzSetupMode& other);

    const char* RecordName() const override { return "CSrzSetupMode"; }
    void VisitFields(FieldVisitor& fields) override;

    // No range check: a number outside Mode is stored as given.
    virtual void SetMode(SHORT mode) { m_mode = mode; }
    virtual SHORT GetMode() const { return m_mode; }
    virtual void SetLastNonTemplateMode(SHORT mode) { m_lastNonTemplateMode = mode; }
    virtual SHORT GetLastNonTemplateMode() const { return m_lastNonTemplateMode; }
    virtual void SetEditCurrentTraceSettings(LONG on) { m_editCurrentTraceSettings = on; }
    virtual LONG GetEditCurrentTraceSettings() const { return m_editCurrentTraceSettings; }
    virtual void SetAlwaysStartInAuto(LONG on) { m_alwaysStartInAuto = on; }
    virtual LONG GetAlwaysStartInAuto() const { return m_alwaysStartInAuto; }
    virtual void SetText(const CString& text) { m_text = text; }
    virtual CString GetText() const { return m_text; }
    virtual void SetTemplateSubMode(LONG mode) { m_templateSubMode = mode; }
    virtual LONG GetTemplateSubMode() const { return m_templateSubMode; }
    virtual void SetEventsToKeep(SHORT events) { m_eventsToKeep = events; }
    virtual SHORT GetEventsToKeep() const { return m_eventsToKeep; }
    virtual void SetApplyReferenceSpan(LONG on) { m_applyReferenceSpan = on; }
    virtual LONG GetApplyReferenceSpan() const { return m_applyReferenceSpan; }
    virtual void SetTemplateEnabled(BYTE on) { m_templateEnabled = on; }
    virtual BYTE GetTemplateEnabled() const { return m_templateEnabled; }
    virtual void SetSwitchToTemplate(LONG on) { m_switchToTemplate = on; }
    virtual LONG GetSwitchToTemplate() const { return m_switchToTemplate; }
    virtual void SetSwitchAfterCount(LONG count) { m_switchAfterCount = count; }
    virtual LONG GetSwitchAfterCount() const { return m_switchAfterCount; }

private:
    SHORT m_mode = Advanced;
    SHORT m_lastNonTemplateMode = Advanced;
    LONG m_editCurrentTraceSettings = 0;
    LONG m_alwaysStartInAuto = 0;
    SHORT m_eventsToKeep = 1;
    LONG m_applyReferenceSpan = 1;
    LONG m_switchToTemplate = 1;
    LONG m_switchAfterCount = 1;
    LONG m_templateSubMode = 1;
    CString m_text;            // not in the file
    BYTE m_templateEnabled = 1; // not in the file, not copied
};

// Hides only the text: SetText still stores it, and the mode and options behave as in the base.
class CAutoSrzSetupMode : public CSrzSetupMode {
public:
    CString GetText() const override { return {}; }
};

// Both options read 0 and ignore changes, while the members behind them keep what a visit or an
// assignment put there.
class CTemplateSrzSetupMode : public CSrzSetupMode {
public:
    void SetEditCurrentTraceSettings(LONG) override { }
    LONG GetEditCurrentTraceSettings() const override { return 0; }
    void SetAlwaysStartInAuto(LONG) override { }
    LONG GetAlwaysStartInAuto() const override { return 0; }
};

class CBidirSrzSetupMode : public CTemplateSrzSetupMode {
public:
    // SetMode still changes m_mode, and a visit sees that number; only this getter answers 3.
    SHORT GetMode() const override { return Bidirectional; }
    CString GetText() const override { return {}; }
};
