/*
 * Stores the switch plan and derives from it the list of selected channels of the current switch.
 * That list is not visited; rebuildCurrentChannels makes it from m_switches and m_currentSwitch,
 * so the methods here that change either of them call it afterwards. The channel lookups then work
 * on the derived list alone.
 */
#include "app/SetupModel/CSrzSetupSwitch.h"

#include "app/SetupModel/RecordVisitors.h"

#include <cstdlib>

namespace {

// Name, description, two port counts, the multimode flag and the channel count.
constexpr std::size_t kLeastEntryBytes = 1 + 1 + 4 + 4 + 2 + 4;
// The least size of an entry leaves its channels out; each channel adds at least these 5 bytes.
constexpr std::size_t kLeastChannelBytes = 1 + 4;

} // namespace

CSrzSetupSwitch::CSrzSetupSwitch() : SetupRecord("File Header Setup Switch Rera", kVersion) { }

void CSrzSetupSwitch::VisitFields(FieldVisitor& fields)
{
    fields.int16("switchControl", m_switchControl, 0);
    fields.int16("repetition", m_repetition, 0);
    fields.int32("loops", m_loops, 2);
    fields.int16("intervalHours", m_intervalHours, 1);
    fields.int16("intervalMinutes", m_intervalMinutes, 0);
    fields.int16("reserved", m_reserved, 0);
    fields.text("currentSwitch", m_currentSwitch, "");
    fields.list("switches", m_switches, kMostSwitches, kLeastEntryBytes, [](FieldVisitor& v, Entry& entry) {
        v.text("name", entry.name, "");
        v.text("description", entry.description, "");
        v.int32("inputPorts", entry.inputPorts, 0);
        v.int32("outputPorts", entry.outputPorts, 0);
        v.int16("multimode", entry.multimode, 0);
        v.list("channels", entry.channels, kMostChannels, kLeastChannelBytes, [](FieldVisitor& c, Channel& channel) {
            c.text("name", channel.name, "");
            c.int32("selected", channel.selected, 0);
        });
    });
}

void CSrzSetupSwitch::SetDefaults()
{
    SetupRecord::SetDefaults();
    // Not among the visited fields, so it is reset by hand.
    m_memoryValue = 0;
    rebuildCurrentChannels();
}

bool CSrzSetupSwitch::ReadFields(RecordReader& in, WORD version)
{
    const bool read = SetupRecord::ReadFields(in, version);
    rebuildCurrentChannels();
    return read;
}

void CSrzSetupSwitch::rebuildCurrentChannels()
{
    for (const auto& entry : m_switches) {
        // The first entry with the name wins, so a later duplicate is ignored. Channels "1", "2"
        // and "5" with only "2" unselected give the list "1", "5".
        if (entry.name != m_currentSwitch)
            continue;
        m_currentChannels.clear();
        for (const auto& channel : entry.channels) {
            if (channel.selected == 1)
                m_currentChannels.push_back(channel.name);
        }
        return;
    }
}

CString CSrzSetupSwitch::GetCurrentChannelName(LONG index) const
{
    return index >= 0 && index < static_cast<LONG>(m_currentChannels.size()) ? m_currentChannels[static_cast<std::size_t>(index)]
                                                                              : CString();
}

LONG CSrzSetupSwitch::GetCurrentChannelNumber(LONG index) const
{
    // strtol stops where the number ends: "12B" gives 12, while "A1" and an index out of range
    // both give 0.
    return std::strtol(GetCurrentChannelName(index), nullptr, 10);
}

void CSrzSetupSwitch::SelectSwitch(const CString& name, BOOL& found)
{
    // found is not set to 0 here, so the caller has to clear it first; on a miss the current
    // switch stays.
    for (const auto& entry : m_switches) {
        if (entry.name == name) {
            found = 1;
            m_currentSwitch = name;
            break;
        }
    }
    rebuildCurrentChannels();
}

void CSrzSetupSwitch::SetSwitches(std::vector<Entry> switches)
{
    m_switches = std::move(switches);
    rebuildCurrentChannels();
}
