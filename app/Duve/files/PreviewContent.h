#pragma once
// What the open browser shows of a trace document before it is opened: the curves of its first
// fibre (or of its bidirectional pairs, B->A reversed onto A->B's span), and its information
// texts: format, kind, cable, subset, fibre, wavelengths and date.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CString.h"

#include <cstdint>
#include <vector>

struct PreviewCurve {
    std::vector<std::int32_t> samples; // raw levels, 1/1024 dB
    double start = 0.0;                // metres
    double end = 0.0;
};

struct PreviewCurves {
    static constexpr size_t kMostCurves = 4;
    std::vector<PreviewCurve> curves;
    double levelMaximum = 0.0; // dB: the largest display range of the traces drawn, or their highest level
};

// At most four curves; a trace without raw samples is left out. A missing object on the way
// raises E_POINTER.
PreviewCurves PreviewCurvesOf(ITraceStore* document);

struct PreviewInfo {
    CString format;
    CString kind;
    CString cable;
    CString subset;
    CString fiber;
    CString wavelengths;
    CString date;
};
// The information texts; a missing object stops where it is missing (the texts read so far stay).
PreviewInfo PreviewInfoOf(ITraceStore* document, LONG loadedFormat);
// "DUVE", "Bellcore 200"... for a loaded format; empty for one without a name.
CString FormatNameOf(LONG format);
