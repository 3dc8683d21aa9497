#pragma once
// The names the main window builds from what the instrument and the measurement say: the
// automatic save's file per wavelength, and whether the module offers multimode fibre codes.

#include <functional>
#include <string>
#include <vector>

// The Bellcore file of one trace of a several-trace fibre: "<base>_<nm>.sor", the wavelength in
// nanometres (metres x 1e9 + 0.1, truncated). When that file is taken already by another trace of
// the same save, the first free "<base>_<nm>_2.sor", "_3"... is used, and `renamed` says so.
std::string WavelengthFileName(const std::string& base, double wavelengthMetres,
    const std::function<bool(const std::string&)>& taken, bool& renamed);

// Whether a module's fibre codes include a multimode one (FiberC 1 or FiberD 2).
bool HasMultimodeCode(const std::vector<long>& fiberCodes);
