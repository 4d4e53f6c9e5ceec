/*
 * Builds the whole package in memory, with one pass for the directory and one for the contents;
 * the names gather in a string of their own because they follow the complete directory.
 */
#include "appearance/PackageWriter.h"

#include <cstdint>
#include <limits>

#include "appearance/clsUnPackage.h"

namespace zd {

std::optional<std::string> packageBytes(const std::vector<PackedFile>& files) {
  if (files.empty() || files.size() > 255) return std::nullopt;
  std::string out = "LBFPZD1";
  out += static_cast<char>(files.size());
  std::string names;
  for (const PackedFile& file : files) {
    if (!isPlainFileName(file.name) ||
        file.bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return std::nullopt;
    out += static_cast<char>(file.name.size());
    const auto size = static_cast<std::uint32_t>(file.bytes.size());
    // Lowest byte first: a size of 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((size >> shift) & 0xFF);
    names += file.name;
  }
  out += names;
  for (const PackedFile& file : files) out += file.bytes;
  return out;
}

}  // namespace zd
