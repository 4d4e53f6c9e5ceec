#pragma once

namespace zd {

// The network module's one entry point: what the desktop's network service
// says of the connection, as a Reachability. The module brings Qt's network
// library, which the program loads only when a web command first asks.
using NetworkReachabilityFunction = int (*)();
inline constexpr const char* kNetworkReachabilitySymbol = "zdNetworkReachability";
inline constexpr const char* kNetworkModuleFile = "zorvane-dice-network.so";

}  // namespace zd
