#pragma once
// A measured DUVE trace as the file manager holds it: a 2 km link with a launch level, a splice,
// a connector and the fibre end, for the report tests.

#include "platform/dockeeper/DocKeeperTypes.h"

namespace qvtp::testing {

dockeeper::Document DuveFixture();
// Installs a loader that answers "fixture.trc" with the fixture, "two-wavelengths.trc" with the
// fixture measured at 1310 and 1550 nm, and nothing else.
void InstallFixtureLoader();

} // namespace qvtp::testing
