/*
 * Computes cursor positions, event types and status bits for the event panels without touching a
 * window. The cursor functions work on plain sample indexes and return new values, while
 * ChooseType and RestoreType write to the event itself and throw when a call fails. ChooseType and
 * TypeIcon share the two echo bits.
 */
#include "app/Duve/dialogs/EventEditRules.h"

#include "platform/com/ComError.h"

#include <algorithm>

namespace event_edit {

namespace {

constexpr LONG kEcho = 1;
constexpr LONG kPossibleEcho = 2;

LONG clampTo(LONG value, LONG low, LONG high) { return value <= low ? low : value >= high ? high : value; }

} // namespace

// With markers 90, 100, 120, 130 and a typed sample 5 of 1000, subA would be -5 and becomes 0, b
// becomes 25 and subB 35. The typed sample itself is not clamped.
Cursors AtTypedLocation(LONG a, const Cursors& markers, LONG sampleCount)
{
    const LONG toSubA = markers.a - markers.subA;
    const LONG toB = markers.a - markers.b;
    const LONG toSubB = markers.a - markers.subB;
    Cursors result;
    result.a = a;
    result.subA = clampTo(a - toSubA, 0, sampleCount - 4);
    result.b = clampTo(a - toB, 2, sampleCount - 2);
    result.subB = clampTo(a - toSubB, 3, sampleCount - 1);
    return result;
}

Cursors Ordered(Cursors cursors, LONG numberOfSamples)
{
    if (cursors.a < cursors.b)
        return cursors;
    // With a = b = 998 of 1000 samples, b becomes 999 and subB 1000, which is outside, so the
    // three end as 997, 998, 999.
    cursors.b = cursors.a + 1;
    cursors.subB = cursors.b + 1;
    if (cursors.subB >= numberOfSamples) {
        cursors.subB = numberOfSamples - 1;
        --cursors.b;
        --cursors.a;
    }
    return cursors;
}

Cursors Mirrored(const Cursors& cursors, LONG sampleCount)
{
    const auto mirror = [sampleCount](LONG i) { return sampleCount - 1 - i; };
    // Mirroring reverses the order, so subB supplies the new subA. In 100 samples, 10, 20, 30, 40
    // become 59, 69, 79, 89, and mirroring again restores them.
    return {mirror(cursors.subB), mirror(cursors.b), mirror(cursors.a), mirror(cursors.subA)};
}

LONG StatusWithSubType(LONG status, int subType)
{
    // Both bits are cleared first, so they can't be set together; the other status bits pass
    // through.
    status &= ~(kEcho | kPossibleEcho);
    if (subType == 1)
        status |= kEcho;
    else if (subType == 2)
        status |= kPossibleEcho;
    return status;
}

bool ChooseType(IPhysicalEvent* event, IPhysicalEvent* backup, EEventType type, int subType)
{
    LONG status = 0;
    throwIfFailed(event->put_Type(type), event);
    // Read after the type is written, so the sub-type is applied to the status the event holds
    // with its new type.
    throwIfFailed(event->get_Status(&status), event);
    status = StatusWithSubType(status, subType);
    throwIfFailed(event->put_Status(status), event);
    if (!backup)
        return false;
    LONG before = 0;
    throwIfFailed(backup->get_Status(&before), backup);
    return before != status;
}

void RestoreType(IPhysicalEvent* event, IPhysicalEvent* backup)
{
    if (!backup)
        return;
    EEventType type{};
    LONG status = 0;
    // Both values are read before either is written, so a failed read leaves the event unchanged.
    throwIfFailed(backup->get_Type(&type), backup);
    throwIfFailed(backup->get_Status(&status), backup);
    throwIfFailed(event->put_Type(type), event);
    throwIfFailed(event->put_Status(status), event);
}

int TypeIcon(EEventType type, LONG status)
{
    if (type == NegativeSplice)
        return 328;
    if (type != Reflection)
        return 329;
    // Echo is tested first and wins if both bits are set.
    if (status & kEcho)
        return 2887;
    if (status & kPossibleEcho)
        return 2888;
    return 330;
}

double SectionLoss(double lengthMetres, double dbPerKm)
{
    return lengthMetres * 0.001 * dbPerKm;
}

LONG PeakSample(const USHORT* raw, LONG count, LONG a, LONG b)
{
    if (a < 0 || a >= count)
        return a;
    LONG peak = a;
    for (LONG i = a + 1; i < b && i < count; ++i) {
        // The >= moves the peak on to later equal samples: levels 5, 9, 9, 3 give index 2.
        if (raw[i] >= raw[peak])
            peak = i;
    }
    return peak;
}

} // namespace event_edit
