#pragma once
// Whether the acceptance setup changed enough for pass/fail results to be evaluated again: any
// setting, or a threshold that moved by 0.001 or more.

class CSerializableSetupAcceptance;

bool AcceptanceChanged(const CSerializableSetupAcceptance& before, const CSerializableSetupAcceptance& after);
