#pragma once
// The marker navigator's rules: which marker the arrows move, how a typed position is read, and
// where a typed A or B lands when it would cross the other marker.

#include <string>

namespace marker_navigator {

enum Marker { None = 0, A = 1, B = 2, SubA = 3, SubB = 4, Linked = 5 };

// The marker the arrows move for the selection (1 A, 2 B, 3 a, 4 b, 5 AB) in a navigator mode;
// modes 3 and 5 show the trace mirrored, so the roles of the pairs swap. None outside 1 to 5.
int MarkerToMove(int selection, int mode);
// A typed distance: leading blanks dropped, blanks after a minus sign joined to the number;
// text that is not a number reads 0.
double ReadTypedDistance(const std::string& text);
// A typed beyond B lands 0.01 display units before B as B is shown ("%-.3f").
double TypedPositionA(double typed, double graphB);
// B typed before A lands on A as A is shown.
double TypedPositionB(double typed, double graphA);

} // namespace marker_navigator
