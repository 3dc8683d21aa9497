#pragma once
// One measurement of a trace that failed or reached the warning level.

#include <string>

struct CDuveResultItem {
    enum Kind {
        SpliceLoss,
        ConnectorLoss,
        Reflectance,
        SectionAttenuation,
        SpanLoss,
        SpanLength,
        SpanOrl,
        SpanOrlAB,
        SpanOrlBA,
    };
    static constexpr int kSpanEventNumber = 1000;

    int state = 0; // 1 warning, 2 fail
    int eventNumber = 0;
    std::string label;
    int kind = SpliceLoss;
    double value = 0.0;
    double threshold = 0.0;
};
