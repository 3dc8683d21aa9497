#pragma once
// Optical power in watts and dBm, and rounding.

#include "platform/framework/CString.h"

// -99.99 dBm stands for no power.
float util_WattToDbm(float watts);
float util_DbmToWatt(float dbm);
// "%6.2f %s" in W, mW, uW or nW by magnitude.
void util_DoubleToWattString(double watts, CString& text);
double util_WattStringToDouble(CString text);
int util_RoundValue(double value);
