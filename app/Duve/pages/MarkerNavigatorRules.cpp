/*
 * Holds the navigator's decisions as plain functions without window access. Typed text becomes a
 * number first, and that number is then held against the other marker.
 */
#include "app/Duve/pages/MarkerNavigatorRules.h"

#include <cstdio>
#include <cstdlib>

namespace marker_navigator {

namespace {

// The value as the navigator shows it, three decimals.
double AsShown(double value)
{
    // Going through the text gives exactly the rounding the user sees, such as 5.0004 becoming
    // 5.0.
    char text[64];
    std::snprintf(text, sizeof text, "%-.3f", value);
    return std::strtod(text, nullptr);
}

} // namespace

int MarkerToMove(int selection, int mode)
{
    const bool mirrored = mode == 3 || mode == 5;
    switch (selection) {
    case A:
        return mirrored ? B : A;
    case B:
        return mirrored ? A : B;
    case SubA:
        return mirrored ? SubB : SubA;
    case SubB:
        return mirrored ? SubA : SubB;
    case Linked:
        return A;
    default:
        return None;
    }
}

double ReadTypedDistance(const std::string& text)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 0.0;
    std::string number = text.substr(start);
    // strtod stops at a blank after the sign, so "- 12.5" is rebuilt as "-12.5". A lone minus
    // reads 0.
    if (number[0] == '-') {
        const size_t digits = number.find_first_not_of(' ', 1);
        number = digits == std::string::npos ? "-" : "-" + number.substr(digits);
    }
    return std::strtod(number.c_str(), nullptr);
}

double TypedPositionA(double typed, double graphB)
{
    // With B at 5.0004, typing 6 gives 5.0 - 0.01 = 4.99.
    return typed > graphB ? AsShown(graphB) - 0.01 : typed;
}

double TypedPositionB(double typed, double graphA)
{
    return typed >= graphA ? typed : AsShown(graphA);
}

} // namespace marker_navigator
