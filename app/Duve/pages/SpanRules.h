#pragma once
// Where a span event may go. Positions are metres; A->B positions are rounded to the resolution
// the distances are shown with, so that the span sent is the one the user reads.

namespace span_rules {

// 10^(3 - decimals) metres: 0.1 m with 4 decimals, 10 m with 2.
double Resolution(int distanceDecimals);
// Half away from zero to the resolution.
double RoundToResolution(double metres, int distanceDecimals);

// The span start at p before the span end e; equal only where allowed (single direction).
bool AcceptStart(double p, double e, bool allowEqual);
// The span end at p after the span start s.
bool AcceptEnd(double p, double s, bool allowEqual);
// B->A: the span start before the span end.
bool AcceptStartReversed(double p, double e);
// B->A: the span end after the start and no further than 1 m beyond the fibre end.
bool AcceptEndReversed(double p, double s, double fiberEnd);

} // namespace span_rules
