#pragma once
// An APD's thermistor: pull-up and nominal resistance (ohm), nominal temperature (degrees C), beta.

namespace module_orcad {

struct CThermistor {
    double PullUpResistor = 0.0;
    double NominalResistance = 0.0;
    double NominalTemperature = 0.0;
    double Beta = 0.0;

    bool operator==(const CThermistor&) const = default;
};

} // namespace module_orcad
