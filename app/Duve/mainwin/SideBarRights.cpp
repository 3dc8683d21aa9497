#include "app/Duve/mainwin/SideBarRights.h"

#include "platform/registry/RegistryHelpers.h"

namespace {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";

bool valueIs(const char* name, const char* fallback, const char* wanted)
{
    const auto value = registry::readString(HKEY_CURRENT_USER, kRightsKey, name);
    return (value ? *value : std::string(fallback)) == wanted;
}

} // namespace

UserRights UserRights::Read()
{
    UserRights rights;
    rights.passwordOn = valueIs("PASSWORD", "OFF", "ON");
    rights.levelA = valueIs("USERLEVEL", "A", "A");
    rights.settingsAllowed = valueIs("ALLOWSETTINGS", "OFF", "ON");
    rights.exitAllowed = valueIs("ALLOWEXIT", "OFF", "ON");
    return rights;
}

SideBarEnabling SideBarFor(const SideBarFacts& facts, const UserRights& rights)
{
    using namespace side_bar;
    SideBarEnabling bar;
    auto& on = bar.enabled;
    bar.lockExit = rights.ExitLocked();
    if (facts.stopping) {
        on.fill(false);
        return bar;
    }
    // Until a bound instrument has initialised nothing may change what it will need.
    const bool may = !facts.instrumentBound || facts.initDone;
    if (facts.idle) {
        on[kPrint] = facts.traceVisible && may;
        on[kClose] = facts.traceVisible && (facts.templateMode ? facts.documents >= 2 : may);
        bool save = facts.traceVisible && facts.savePermitted && may;
        // The reference of a template is saved only when it was not taken live nor chosen.
        if (facts.templateMode)
            save = save && !facts.traceRealTime && !facts.fiberSelected;
        on[kSave] = save;
        on[kOpen] = may;
        on[kSetup] = !rights.SetupLocked() && may;
        on[kAbout] = may;
    } else {
        for (int button : {kOpen, kSave, kClose, kSetup, kPrint, kAbout})
            on[static_cast<size_t>(button)] = false;
    }
    return bar;
}

RealTimeButtonState RealTimeButtonFor(const RealTimeButtonFacts& facts)
{
    RealTimeButtonState button;
    if (facts.autoMode) {
        button.shown = false;
        return button;
    }
    if (!facts.instrumentReady)
        return button;
    button.shown = true;
    // A measurement of its own holds it; a running real time keeps it usable to stop.
    const bool held = facts.measurementRuns && !facts.realTimeRuns;
    button.enabled = !facts.rangeMissing && !held && !facts.sourceView;
    return button;
}
