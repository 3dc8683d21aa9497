#include "ruro/Ruro/tests/RuroTestSupport.h"

#include "platform/testing/TestFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace ruro::testing {


std::vector<std::uint8_t> hexBytes(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    std::istringstream in(hex);
    for (std::string token; in >> token;)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
    return bytes;
}

} // namespace ruro::testing
