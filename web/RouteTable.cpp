/*
 * Finds out from the text of the kernel's routing tables whether a default route leads out of the
 * machine. readsDefaultRoute loads one table and hands its text to the IPv4 or IPv6 test, which
 * walks it line by line, splits each line into fields and checks the address, its mask or prefix
 * length, the flags and the interface. Between calls only the two paths are kept.
 */
#include "web/RouteTable.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "common/Files.h"

namespace zd {

namespace {

// The kernel's route flags (linux/route.h).
constexpr std::uint32_t kRouteUp = 0x0001;
constexpr std::uint32_t kRouteReject = 0x0200;

// The first Count fields of a line split at spaces and tabs; fewer fields
// than that leave the rest empty.
template <std::size_t Count>
std::array<std::string_view, Count> fieldsOf(std::string_view line) {
  std::array<std::string_view, Count> fields{};
  std::size_t next = 0;
  for (std::string_view& field : fields) {
    const std::size_t start = line.find_first_not_of(" \t", next);
    if (start == std::string_view::npos) break;
    // With no blank after the last field the search gives npos, which is cut to the line's length:
    // in "lo  00" the second field runs from 4 to 6.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    field = line.substr(start, end - start);
    next = end;
  }
  return fields;
}

std::optional<std::uint32_t> hexNumber(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The whole field has to be a number that fits 32 bits: "0003" gives 3, while "00g3" stops at
  // the g and gives nothing.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The exact length matters, since an empty field holds no character other than 0 either.
bool allZero(std::string_view hex, std::size_t digits) {
  return hex.size() == digits && hex.find_first_not_of('0') == std::string_view::npos;
}

// Flags 0003 pass, with the up bit set and the reject bit clear; 0201 is up but rejects, and
// fails.
bool leadsOut(std::string_view interface, std::optional<std::uint32_t> flags) {
  return flags && (*flags & kRouteUp) != 0 && (*flags & kRouteReject) == 0 &&
         !interface.empty() && interface != "lo";
}

template <typename IsDefaultRoute>
bool anyLine(std::string_view table, IsDefaultRoute isDefaultRoute) {
  while (!table.empty()) {
    const std::size_t end = std::min(table.find('\n'), table.size());
    if (isDefaultRoute(table.substr(0, end))) return true;
    // A last line without a newline has end equal to the size, so the step past the newline is
    // capped there.
    table.remove_prefix(std::min(end + 1, table.size()));
  }
  return false;
}

bool readsDefaultRoute(const std::string& path, bool (*holdsDefaultRoute)(std::string_view)) {
  try {
    const std::optional<FileSnapshot> table = readFile(path);
    return table && holdsDefaultRoute(table->bytes);
  } catch (const std::system_error&) {
    // A failed read counts as no route, so that the other table can still be asked.
    return false;
  }
}

}  // namespace

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
bool holdsIPv4DefaultRoute(std::string_view table) {
  return anyLine(table, [](std::string_view line) {
    const auto [interface, destination, gateway, flags, refs, use, metric, mask] = fieldsOf<8>(line);
    // The heading line drops out here, its words not being eight zeros. A zero destination with a
    // non-zero mask covers only part of the addresses and is no default route.
    return allZero(destination, 8) && allZero(mask, 8) && leadsOut(interface, hexNumber(flags));
  });
}

// Destination PrefixLength Source PrefixLength NextHop Metric RefCnt Use Flags Device
bool holdsIPv6DefaultRoute(std::string_view table) {
  return anyLine(table, [](std::string_view line) {
    const auto [destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags,
                device] = fieldsOf<10>(line);
    return allZero(destination, 32) && allZero(prefix, 2) && leadsOut(device, hexNumber(flags));
  });
}

KernelRouteConnection::KernelRouteConnection(std::string ipv4Table, std::string ipv6Table)
    : ipv4Table_(std::move(ipv4Table)), ipv6Table_(std::move(ipv6Table)) {}

bool KernelRouteConnection::ConnectionIsActive() {
  return readsDefaultRoute(ipv4Table_, holdsIPv4DefaultRoute) ||
         readsDefaultRoute(ipv6Table_, holdsIPv6DefaultRoute);
}

}  // namespace zd
