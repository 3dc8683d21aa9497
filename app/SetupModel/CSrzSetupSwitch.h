#pragma once
// The optical-switch test plan: how the switch is driven and repeated, the known switches with
// their channels, and the selected channels of the current switch.

#include "app/SetupModel/COTDRSerialize.h"

#include <vector>

class CSrzSetupSwitch : public SetupRecord<CSrzSetupSwitch> {
public:
    static constexpr WORD kVersion = 7;
    static constexpr LONG kMostSwitches = 1000;
    static constexpr LONG kMostChannels = 10000;

    struct Channel {
        CString name;
        LONG selected = 0;
    };
    struct Entry {
        CString name;
        CString description;
        LONG inputPorts = 0;
        LONG outputPorts = 0;
        SHORT multimode = 0;
        std::vector<Channel> channels;
    };

    CSrzSetupSwitch();

    const char* RecordName() const override { return "CSrzSetupSwitch"; }
    void VisitFields(FieldVisitor& fields) override;
    void SetDefaults() override;

    virtual void SetSwitchControl(SHORT control) { m_switchControl = control; }
    virtual SHORT GetSwitchControl() const { return m_switchControl; }
    virtual void SetRepetition(SHORT repetition) { m_repetition = repetition; }
    virtual SHORT GetRepetition() const { return m_repetition; }
    void SetLoops(LONG loops) { m_loops = loops; }
    LONG GetLoops() const { return m_loops; }
    virtual void SetIntervalHours(SHORT hours) { m_intervalHours = hours; }
    virtual SHORT GetIntervalHours() const { return m_intervalHours; }
    virtual void SetIntervalMinutes(SHORT minutes) { m_intervalMinutes = minutes; }
    virtual SHORT GetIntervalMinutes() const { return m_intervalMinutes; }
    CString GetCurrentChannelName(LONG index) const;
    // The channel's name read as a decimal number.
    LONG GetCurrentChannelNumber(LONG index) const;
    virtual LONG GetCurrentChannelCount() const { return static_cast<LONG>(m_currentChannels.size()); }

    // Sets `found` to 1 and makes the name current when an entry has it; the channel list is
    // rebuilt in every case.
    void SelectSwitch(const CString& name, BOOL& found);
    const CString& GetCurrentSwitchName() const { return m_currentSwitch; }
    const std::vector<Entry>& GetSwitches() const { return m_switches; }
    void SetSwitches(std::vector<Entry> switches);

protected:
    bool ReadFields(RecordReader& in, WORD version) override;

private:
    void rebuildCurrentChannels();

    SHORT m_switchControl = 0;
    SHORT m_repetition = 0;
    LONG m_loops = 2;
    SHORT m_intervalHours = 1;
    SHORT m_intervalMinutes = 0;
    SHORT m_reserved = 0;
    CString m_currentSwitch;
    std::vector<Entry> m_switches;
    SHORT m_memoryValue = 0; // not in the file
    std::vector<CString> m_currentChannels;
};

// Template operation drives the switch its own way.
class CTemplateSrzSetupSwitch : public CSrzSetupSwitch {
public:
    void SetSwitchControl(SHORT) override { }
    SHORT GetSwitchControl() const override { return 0; }
    void SetRepetition(SHORT) override { }
    SHORT GetRepetition() const override { return 0; }
    void SetIntervalHours(SHORT) override { }
    SHORT GetIntervalHours() const override { return 0; }
    void SetIntervalMinutes(SHORT) override { }
    SHORT GetIntervalMinutes() const override { return 0; }
};

class CAutoSrzSetupSwitch : public CTemplateSrzSetupSwitch {
public:
    LONG GetCurrentChannelCount() const override { return 0; }
};

class CBidirSrzSetupSwitch : public CAutoSrzSetupSwitch { };
