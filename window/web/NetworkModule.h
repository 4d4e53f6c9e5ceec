#pragma once

namespace zd {

// The network module's one entry point: whether the system reports the
// network reachable. Its first call loads the network information backend.
using ConnectionIsActiveFunction = bool (*)();
inline constexpr const char* kConnectionIsActiveSymbol = "zdConnectionIsActive";
inline constexpr const char* kNetworkModuleFile = "zorvane-dice-network.so";

}  // namespace zd
