#pragma once
// A whole setup over records held elsewhere (a working copy's, a load's temporary parts).

#include "app/SetupModel/CSrzSetup.h"

#include <array>
#include <memory>

using SetupParts = std::array<COTDRSerialize*, CSrzSetup::PartCount>;

// The parts in the order of CSrzSetup::Part, null where absent; the setup owns none of them.
std::unique_ptr<CSrzSetup> MakeSetupOver(const SetupParts& parts);
