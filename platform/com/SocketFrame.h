#pragma once
// Frames on a local stream socket, as the cross-process windows and the remote objects exchange
// them: the length in 32 bits, least significant byte first, then the bytes. Reads and writes go
// on after a signal and until all is through.

#include <cstdint>
#include <vector>

namespace duve {

// False when the peer has gone or the frame is longer than `maxFrame`.
bool sendFrame(int socket, const std::vector<std::uint8_t>& frame, std::uint32_t maxFrame);
// False when the peer has gone or announces more than `maxFrame` bytes (nothing more is read).
bool receiveFrame(int socket, std::vector<std::uint8_t>& frame, std::uint32_t maxFrame);

} // namespace duve
