#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zd {

struct PackedFile {
  std::string name;
  std::string bytes;
};

// The bytes of a package holding the files in this order, as clsUnPackage
// reads it; the three bytes after the signature are "ZD1". Nothing when the
// files do not fit the format: none or more than 255, a name that is no plain
// file name, or a file of 2 GiB or more.
std::optional<std::string> packageBytes(const std::vector<PackedFile>& files);

}  // namespace zd
