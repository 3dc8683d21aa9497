#pragma once
// The short link the report tests measure: a launch connector, a splice at 1500 m after a
// 0.20 dB/km section, a steep 0.26 dB/km section, a connector at 3000 m that saturates the
// receiver at a 100 ns pulse, and a reflective fibre end at 5000 m.

namespace report_test {

inline constexpr const char* kReportLink = R"(link helix=0
connector loss=0.3 reflectance=-50
section length=1500 attenuation=0.2
splice loss=0.12
section length=1500 attenuation=0.26
connector loss=0.6 reflectance=-35
section length=2000 attenuation=0.2
end reflectance=-14
)";

} // namespace report_test
