#pragma once
// The link file: one element a line, named fields in any order, "#" starts a comment.
//
//   link helix=0.5                        (optional, before the first element; percent)
//   tail spikes=40 steps=6 level=12 seed=5 recovery=10 onset=25
//                                         (optional, anywhere: the noise after the fibre end;
//                                         the recovery's time constant in us after a clipped end
//                                         reflection, starting onset dB below the limit)
//   section length=25000 ior=1.4677 attenuation=0.2 backscatter=-79.445
//   splice loss=0.05                      (negative loss: an apparent gain)
//   connector loss=0.3 reflectance=-45 ghost=-30
//   end reflectance=-14                   (no reflectance: a non-reflective end)
//
// Lengths in m of fibre, attenuation in dB/km at 1550 nm (other wavelengths scale it as the
// single-mode fibre's spectrum does), backscatter in dB for a 1 ns pulse, the rest in dB.
// A section without ior, attenuation or backscatter takes the single-mode default of the
// wavelength it is measured at.

#include "platform/simulation/Link.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace simulation {

class LinkFileError : public std::runtime_error {
public:
    // line 0: the text as a whole; source: the file, when there is one.
    LinkFileError(int line, const std::string& reason, const std::string& source = {});

    int line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

private:
    int m_line = 0;
    std::string m_reason;
};

Link parseLink(std::string_view text);
std::string formatLink(const Link& link);

// Errors name the file. Saving writes a temporary file beside the target and renames it, so a
// failed save leaves the old file as it was.
Link loadLinkFile(const std::filesystem::path& path);
void saveLinkFile(const std::filesystem::path& path, const Link& link);

} // namespace simulation
