#pragma once

#include <string>

#include "common/CodedError.h"

namespace zd {

// A failure that start-up raises itself. A missing working folder ends
// start-up silently; every other failure is reported.
class StartupError : public CodedError {
 public:
  explicit StartupError(Failure kind) : CodedError(kind), kind_(kind) {}
  Failure kind() const { return kind_; }
  bool silent() const { return kind_ == Failure::PathNotFound; }

 private:
  Failure kind_;
};

}  // namespace zd
