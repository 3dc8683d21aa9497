#pragma once
// The closed-interval check the validations of links and acquisitions share.

namespace simulation {

inline bool isWithin(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace simulation
