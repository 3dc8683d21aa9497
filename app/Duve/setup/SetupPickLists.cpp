/*
 * Seeds the setup dialogs' pick lists, loads them from the configuration folder and hands out
 * pointers to them. The constructor fills the location list from the string table, so that Load
 * has something to fall back on there, while the other seven lists are left as they construct
 * themselves. Lists then gives the dialog the addresses of the same members Load has filled.
 */
#include "app/Duve/setup/SetupPickLists.h"

#include "app/Duve/setup/SetupResource.h"

namespace {

// The order here becomes the order of the initial list, since InitialLocations walks the table
// from front to back.
constexpr UINT kLocationTexts[] = { IDS_LOCATION_BRIDGE, IDS_LOCATION_CENTRAL_OFFICE, IDS_LOCATION_COUPLER,
    IDS_LOCATION_FIBER_DISTRIBUTING_FRAME, IDS_LOCATION_HOST_DIGITAL_TERMINAL, IDS_LOCATION_HEAD_END,
    IDS_LOCATION_HANDHOLE, IDS_LOCATION_MANHOLE, IDS_LOCATION_NATURAL_BARRIER, IDS_LOCATION_OPTICAL_NODE,
    IDS_LOCATION_OPTICAL_NETWORK_UNIT, IDS_LOCATION_POLE, IDS_LOCATION_POWER_LINE, IDS_LOCATION_ROAD_CROSSING,
    IDS_LOCATION_REMOTE_TERMINAL, IDS_LOCATION_CABLE_SLACK_LOOP };

} // namespace

std::vector<CString> SetupPickLists::InitialLocations()
{
    std::vector<CString> texts;
    for (const UINT id : kLocationTexts) {
        CString text;
        text.LoadString(id);
        texts.push_back(text);
    }
    return texts;
}

SetupPickLists::SetupPickLists() : m_location(InitialLocations()) { }

void SetupPickLists::Load(const CString& configFolder)
{
    // The folder is joined directly to the file name, so it must already end with its separator.
    m_location.LoadOrDefault(configFolder + "SetupLocation.cfg");
    // Lists have no defaults: one whose file was not taken starts empty, its file kept aside.
    m_cableMfr.LoadOrSetAside(configFolder + "SetupCableMfr.cfg");
    m_fiberType.LoadOrSetAside(configFolder + "SetupFiberType.cfg");
    m_customers.LoadOrSetAside(configFolder + "SetupJobCustomer.cfg");
    m_operators.LoadOrSetAside(configFolder + "SetupJobOperators.cfg");
    m_jobIds.LoadOrSetAside(configFolder + "SetupJobJobID.cfg");
    m_contractors.LoadOrSetAside(configFolder + "SetupJobContractor.cfg");
    m_reasons.LoadOrSetAside(configFolder + "SetupJobReason.cfg");
}

CDuveSetupSheet::Lists SetupPickLists::Lists()
{
    // The pointers fill the result by position, so their order must match the members of
    // CDuveSetupSheet::Lists. They hold only while this object lives.
    return { &m_location, &m_cableMfr, &m_fiberType, &m_customers, &m_operators, &m_jobIds, &m_contractors,
        &m_reasons };
}
