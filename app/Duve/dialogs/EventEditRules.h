#pragma once
// The rules of the event panels that do not depend on the windows: the four cursors of a typed
// location, their order on OK, the mirrored display, the type and status a type choice gives and
// what Cancel puts back.

#include "model/TraceStore/TraceStore.h"

namespace event_edit {

// Sample indexes; 32-bit, so traces of more than 65535 samples keep their cursors.
struct Cursors {
    LONG subA = 0;
    LONG a = 0;
    LONG b = 0;
    LONG subB = 0;
    bool operator==(const Cursors&) const = default;
};

// The cursors around a typed location's sample `a`, keeping the markers' distances to A and
// staying inside a curve of `sampleCount` samples.
Cursors AtTypedLocation(LONG a, const Cursors& markers, LONG sampleCount);
// On OK: B after A and b after B, all inside a trace of `numberOfSamples` samples.
Cursors Ordered(Cursors cursors, LONG numberOfSamples);
// The trace's cursors of a mirrored display's markers: each sample mirrored, A and B exchanged,
// and a and b.
Cursors Mirrored(const Cursors& cursors, LONG sampleCount);

// The status after a type choice: echo bits replaced by the sub-type (0 none, 1 echo, 2 possible echo).
LONG StatusWithSubType(LONG status, int subType);
// Sets the event's type and status; true when its status now differs from the backup's.
bool ChooseType(IPhysicalEvent* event, IPhysicalEvent* backup, EEventType type, int subType);
// What Cancel puts back of a changed event: its type, then its status.
void RestoreType(IPhysicalEvent* event, IPhysicalEvent* backup);
// The icon resource of the type button.
int TypeIcon(EEventType type, LONG status);

// A section's loss (dB) from its length (m) and an attenuation (dB/km).
double SectionLoss(double lengthMetres, double dbPerKm);
// The peak of a reflection between A and B: the last sample of the highest raw level from A up to
// B - 1 (A itself when B is not beyond it), within the samples there are.
LONG PeakSample(const USHORT* raw, LONG count, LONG a, LONG b);

} // namespace event_edit
