#pragma once
// The BayScout server's object counter and the values of its properties, as the type library's
// module BayScoutModule declares them.

#include "platform/com/ServerModule.h"

namespace bayscout {

ServerModule& serverModule();

inline constexpr LONG PLATFORM_UNKNOWN = -1;
inline constexpr LONG PLATFORM_PC = 0;
inline constexpr LONG PLATFORM_QVT250 = 1;
inline constexpr LONG PLATFORM_QVT270 = 2;
inline constexpr LONG PLATFORM_QVT290 = 3;
inline constexpr LONG PLATFORM_YQ820 = 4;
inline constexpr LONG PLATFORM_YQ860 = 5;
inline constexpr LONG DISPLAY_UNKNOWN = -1;
inline constexpr LONG DISPLAY_LCD_PASSIVE = 0;
inline constexpr LONG DISPLAY_LCD_ACTIVE = 1;
inline constexpr LONG BACKPLANE_UNKNOWN = -1;
inline constexpr LONG BACKPLANE_YQ860 = 0;
inline constexpr LONG BACKPLANE_QVT293 = 1;
inline constexpr LONG BACKPLANE_QVT296 = 2;
inline constexpr LONG BACKPLANE_QVT299 = 3;
inline constexpr LONG BACKPLANE_QVT295 = 4;

} // namespace bayscout
