#pragma once
// Default group index and backscatter coefficient of a wavelength (metres) by the module's fibre
// code: single-mode (codes 0 and 5), multimode A (1) and multimode B (2 to 4); 0 for any other
// code.

#include "platform/framework/AfxTypes.h"

#include <span>

struct FiberTablePoint {
    double wavelength; // metres
    double value;
};

// Linear between the points around x; the end values beyond the table (tolerance 1e-9).
double InterpolateTable(std::span<const FiberTablePoint> table, double x);
double DefaultGroupIndex(double wavelength, UINT fiberCode);
double DefaultBackscatter(double wavelength, UINT fiberCode);
// The same for a wavelength in nanometres.
inline double DefaultIorNm(double nanometres, UINT fiberCode) { return DefaultGroupIndex(nanometres * 1e-9, fiberCode); }
inline double DefaultBackscatterNm(double nanometres, UINT fiberCode)
{
    return DefaultBackscatter(nanometres * 1e-9, fiberCode);
}
