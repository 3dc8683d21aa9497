#include "app/SetupModel/CSrzSetup.h"

#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kPartNames[] = {"cables", "acceptance", "acquisition", "acquisitionSpecific", "eventTable",
    "general", "mode", "switch"};
constexpr const char* kFlagNames[] = {"hasCables", "hasAcceptance", "hasAcquisition", "hasAcquisitionSpecific",
    "hasEventTable", "hasGeneral", "hasMode", "hasSwitch"};

} // namespace

CSrzSetup::CSrzSetup() : COTDRSerialize("File Header Setup Rera", kVersion) { }

CSrzSetup::CSrzSetup(CSerializableMultipleSetupCable* cables, CSerializableSetupAcceptance* acceptance,
    CSrzSetupAcquisition* acquisition, CSrzSetupAcquisitionSpecific* acquisitionSpecific,
    CSerializableSetupEventTable* eventTable, CSrzSetupGeneral* general, CSrzSetupMode* mode,
    CSrzSetupSwitch* switchPlan)
    : CSrzSetup()
{
    m_parts = {cables, acceptance, acquisition, acquisitionSpecific, eventTable, general, mode, switchPlan};
}

CSrzSetup::~CSrzSetup()
{
    if (!m_ownsParts)
        return;
    for (auto* part : m_parts) {
        const bool held = std::any_of(m_held.begin(), m_held.end(), [part](const auto& h) { return h.get() == part; });
        if (!held)
            delete part;
    }
}

std::unique_ptr<COTDRSerialize> CSrzSetup::createPart(Part part)
{
    switch (part) {
    case Acquisition: return std::make_unique<CSrzSetupAcquisition>();
    case AcquisitionSpecific: return std::make_unique<CSrzSetupAcquisitionSpecific>();
    case Switch: return std::make_unique<CSrzSetupSwitch>();
    default: return nullptr;
    }
}

void CSrzSetup::VisitFields(FieldVisitor& fields)
{
    for (int part = 0; part < PartCount; ++part) {
        LONG present = m_parts[part] ? 1 : 0;
        fields.int32(kFlagNames[part], present, 0);
    }
    for (int part = 0; part < PartCount; ++part) {
        if (m_parts[part])
            fields.nested(kPartNames[part], *m_parts[part]);
    }
}

void CSrzSetup::SetDefaults() { m_parts.fill(nullptr); }

void CSrzSetup::Write(RecordWriter& out)
{
    out.u16(GetVersion());
    for (auto* part : m_parts)
        out.i32(part ? 1 : 0);
    for (auto* part : m_parts) {
        if (part)
            part->Write(out);
    }
}

bool CSrzSetup::ReadFields(RecordReader& in, WORD version)
{
    if (version != kVersion) {
        SetDefaults();
        return false;
    }
    std::array<LONG, PartCount> flags{};
    for (auto& flag : flags)
        flag = in.i32();
    for (int part = 0; part < PartCount; ++part) {
        if (!flags[part])
            continue;
        if (!m_parts[part]) {
            auto created = createPart(static_cast<Part>(part));
            if (!created)
                in.fail(std::string("the file holds the ") + kPartNames[part] + " part, and no record was given for it");
            m_parts[part] = created.get();
            m_held.push_back(std::move(created));
        }
        const auto at = in.offset();
        if (!m_parts[part]->Read(in))
            in.markShifted(std::string(m_parts[part]->RecordName()) + " at byte " + std::to_string(at) + " has version "
                + std::to_string(m_parts[part]->GetLoadedVersion()) + ", not "
                + std::to_string(m_parts[part]->GetVersion()) + ": the parts after it cannot be placed");
    }
    return true;
}

// The temporary a load reads into: a copy of every bound part.
std::unique_ptr<COTDRSerialize> CSrzSetup::CloneRecord() const
{
    std::unique_ptr<CSrzSetup> copy(new CSrzSetup());
    for (int part = 0; part < PartCount; ++part) {
        if (!m_parts[part])
            continue;
        copy->m_held.push_back(m_parts[part]->CloneRecord());
        copy->m_parts[part] = copy->m_held.back().get();
    }
    return copy;
}

void CSrzSetup::AssignRecord(const COTDRSerialize& other)
{
    auto& loaded = const_cast<CSrzSetup&>(static_cast<const CSrzSetup&>(other));
    for (int part = 0; part < PartCount; ++part) {
        auto* from = loaded.m_parts[part];
        if (!from) {
            m_parts[part] = nullptr;
            continue;
        }
        if (m_parts[part]) {
            m_parts[part]->AssignRecord(*from);
            continue;
        }
        // Created for the file: it now lives with this object.
        for (auto& held : loaded.m_held) {
            if (held.get() == from)
                m_held.push_back(std::move(held));
        }
        m_parts[part] = from;
    }
}
