/*
 * Keeps the acquisition times and the current fibre family, which are the fields of the
 * container's file, beside the settings objects it owns. The slots of those settings borrow a
 * pointer to the times list, so adding, copying and loading each hand out the pointer of this
 * object's own list. The current family is checked against the instrument's fibre codes after
 * defaults are set and after a load.
 */
#include "app/SetupModel/CAcquisitionSettingsContainer.h"

#include <algorithm>

namespace {

const std::vector<LONG> kDefaultTimes = {15, 30, 45, 60, 90, 120, 180};

} // namespace

// The identification field holds 40 bytes: the text is cut there.
CAcquisitionSettingsContainer::CAcquisitionSettingsContainer(CString path, InstrumentRef instrument)
    : SettingsFile("File Header Acquisition Settings Rera Container", kMajorVersion), m_path(std::move(path)),
      m_instrument(std::move(instrument))
{
    // The defaults depend on the instrument, so they are set in the body, after m_instrument. The
    // file is read only when LoadOrDefault is called.
    SetDefaults();
}

CAcquisitionSettingsContainer::CAcquisitionSettingsContainer(const CAcquisitionSettingsContainer& other)
    : SettingsFile(other), m_settingsInUse(other.m_settingsInUse), m_familyCount(other.m_familyCount),
      m_familyBits(other.m_familyBits), m_times(other.m_times), m_currentFamily(other.m_currentFamily),
      m_path(other.m_path), m_instrument(other.m_instrument)
{
    copySettingsOf(other);
}

CAcquisitionSettingsContainer& CAcquisitionSettingsContainer::operator=(const CAcquisitionSettingsContainer& other)
{
    // copySettingsOf empties m_settings first, so assigning an object to itself would destroy the
    // settings it is about to copy.
    if (this == &other)
        return *this;
    SettingsFile::operator=(other);
    m_settingsInUse = other.m_settingsInUse;
    m_familyCount = other.m_familyCount;
    m_familyBits = other.m_familyBits;
    m_times = other.m_times;
    m_currentFamily = other.m_currentFamily;
    m_path = other.m_path;
    m_instrument = other.m_instrument;
    copySettingsOf(other);
    return *this;
}

void CAcquisitionSettingsContainer::copySettingsOf(const CAcquisitionSettingsContainer& other)
{
    m_settings.clear();
    // A copied CAcquisitionSettings still points at the other container's times. Going through
    // AddSettings points it at this one's, so the copy does not depend on the other's lifetime.
    for (const auto& settings : other.m_settings)
        AddSettings(std::make_unique<CAcquisitionSettings>(*settings));
}

void CAcquisitionSettingsContainer::VisitFields(FieldVisitor& fields)
{
    LONG times = static_cast<LONG>(m_times.size());
    // The count goes first because the list is visited with it as its length. The order of these
    // calls is the order of the fields, so changing it changes the file's layout.
    fields.count("timeCount", times, kMostTimes, 4);
    fields.int32("currentFamily", m_currentFamily, -1);
    fields.entries("times", m_times, times, [](FieldVisitor& v, LONG& seconds) { v.int32(nullptr, seconds, 0); });
}

void CAcquisitionSettingsContainer::SetDefaults()
{
    m_times = kDefaultTimes;
    // With -1, fixFamily starts again from SingleMode and does not keep the family chosen before.
    m_currentFamily = -1;
    fixFamily();
}

BOOL CAcquisitionSettingsContainer::LoadOrDefault()
{
    if (LoadFileOrSetAside(m_path))
        return TRUE;
    // FALSE means that times and family are now the defaults. Settings already added stay in
    // place.
    SetDefaults();
    return FALSE;
}

void CAcquisitionSettingsContainer::AfterLoad()
{
    // The family from the file may be one that this module does not offer.
    fixFamily();
    // The times list may have moved: every slot offers it again.
    for (auto& settings : m_settings)
        settings->SetTimes(&m_times);
}

void CAcquisitionSettingsContainer::fixFamily()
{
    if (m_currentFamily == -1)
        m_currentFamily = CAcquisitionSettings::SingleMode;
    if (!m_instrument)
        return;
    const auto& module = *m_instrument;
    // Without a list of fibre codes the module's single code decides, whatever family was loaded:
    // 5 or 0 gives SingleMode, another code gives Multimode.
    if (!module.hasFiberCodes) {
        const bool singleMode = module.moduleFiberCode == 5 || module.moduleFiberCode == 0;
        m_currentFamily = singleMode ? CAcquisitionSettings::SingleMode : CAcquisitionSettings::Multimode;
        return;
    }
    bool multimode = false;
    bool secondPort = false;
    bool firstPort = false;
    auto classify = [&](LONG code, LONG port) {
        // Multimode is tested before the port, so a multimode code on port 1 counts as multimode
        // and not as second port.
        if (InstrumentProfile::IsMultimode(code))
            multimode = true;
        else if (module.hasOutputPorts && port == 1)
            secondPort = true;
        else
            firstPort = true;
    };
    if (module.hasOutputPorts) {
        for (const auto& wavelength : module.wavelengths)
            classify(wavelength.fiberCode, wavelength.outputPort);
    } else {
        for (LONG code : module.supportedFiberCodes)
            classify(code, 0);
    }
    // The present family stays if the module offers it. For example, SecondPort on a module
    // without output ports is not kept: secondPort stays false, and one code that is not multimode
    // makes the family SingleMode.
    const bool kept = (m_currentFamily == CAcquisitionSettings::Multimode && multimode)
        || (m_currentFamily == CAcquisitionSettings::SecondPort && secondPort)
        || (m_currentFamily == CAcquisitionSettings::SingleMode && firstPort);
    if (kept)
        return;
    // When no code was classified, none of these branches applies and the family stays as it was.
    if (firstPort)
        m_currentFamily = CAcquisitionSettings::SingleMode;
    else if (multimode)
        m_currentFamily = CAcquisitionSettings::Multimode;
    else if (secondPort)
        m_currentFamily = CAcquisitionSettings::SecondPort;
}

void CAcquisitionSettingsContainer::AddSettings(std::unique_ptr<CAcquisitionSettings> settings)
{
    // The settings must not be null. The borrowed address holds as long as this container lives,
    // because m_times is a member that is replaced in place.
    settings->SetTimes(&m_times);
    m_settings.push_back(std::move(settings));
}

CAcquisitionSettings* CAcquisitionSettingsContainer::GetSettings(LONG index)
{
    return index >= 0 && index < GetSettingsCount() ? m_settings[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CAcquisitionSettingsContainer::FindSettings(double wavelength, bool includeSecondPort) const
{
    return std::any_of(m_settings.begin(), m_settings.end(), [&](const auto& settings) {
        const LONG family = settings->GetFamily();
        const bool considered = family == CAcquisitionSettings::SingleMode || family == CAcquisitionSettings::Multimode
            || (includeSecondPort && family == CAcquisitionSettings::SecondPort);
        return considered && settings->HasWavelength(wavelength);
    });
}
