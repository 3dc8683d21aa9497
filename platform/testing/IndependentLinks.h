#pragma once
// Trace files written by the shared truth folder's independent link model and SOR writer: a second
// route for the analysis's tests, sharing no code and no idea of a trace with our own simulator.
// The tests that use them skip, and say so, when the folder or python3 is absent.

#include <filesystem>
#include <string>

namespace duve::testing {

// DUVE_SHARED_TRUTH, else the folder "shared/truth" beside the source tree; empty when it does not
// hold the writer.
std::filesystem::path sharedTruthDir();

// Why the independent route cannot be taken here (no truth folder, no python3); empty when it can.
std::string independentRouteMissing();

// The link, a JSON object of the writer's fields (points, sampling_ns, pulse_ns, index,
// attenuation_db_km, backscatter_1ns_db, injection_db, dynamic_range_db, saturation_db,
// wavelength_nm and events of position_m, loss_db, reflectance_db and end), simulated with noise
// drawn from the seed and written as a SOR file at `sor`. Throws std::runtime_error with the
// writer's own message when it fails.
void writeIndependentSor(const std::string& linkJson, unsigned seed, const std::filesystem::path& sor);

} // namespace duve::testing
