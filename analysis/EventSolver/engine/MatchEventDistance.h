#pragma once
// Whether two engine events are the same event: cursor A within a tolerance, or, when asked,
// overlapping cursor windows.

namespace DuveSignalProcessing {

class CEvent;

class CMatchEventDistance {
public:
    static constexpr int kNoMatch = 0;
    static constexpr int kMatch = 1;
    static constexpr int kNoReference = 2;
    static constexpr int kNoCurrent = 3;

    virtual ~CMatchEventDistance() = default;

    int MatchEvents(const CEvent* reference, const CEvent* current, double tolerance, bool checkCursorAliasing) const;
    // |cursor-A positions|; NaN when either event is missing.
    double Distance(const CEvent* reference, const CEvent* current) const;
};

} // namespace DuveSignalProcessing
