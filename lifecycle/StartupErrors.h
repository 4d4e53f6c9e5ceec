#pragma once

#include <stdexcept>
#include <string>

namespace zd {

// The kinds of start-up failure this program raises itself. Their codes and
// descriptions follow the numbering players know from Windows programs.
enum class StartupFailure {
  Overflow,            // a number that cannot be raised any further
  TypeMismatch,        // a value needed as a number is missing or is no number
  FileNotFound,        // a file that start-up must read is missing
  InputPastEndOfFile,  // a file ended before the entry start-up looks for
  FileAccess,          // a file or folder that exists cannot be opened, read or entered
  PathNotFound,        // a folder that does not exist; start-up ends silently
  Internal,            // anything else that went wrong inside a step
};

struct StartupFailureInfo {
  StartupFailure kind;
  int code;
  const char* description;
  bool silent;  // ends start-up without a message
};

const StartupFailureInfo& InfoOf(StartupFailure kind);

// Thrown by a start-up step, or by a subsystem's entry point called from one.
class StartupError : public std::runtime_error {
 public:
  explicit StartupError(StartupFailure kind);
  StartupFailure kind() const { return kind_; }
  const StartupFailureInfo& info() const { return InfoOf(kind_); }

 private:
  StartupFailure kind_;
};

// The text of the "Error" box: "Error number " + code + line feed + description.
std::string StartupErrorText(int code, const std::string& description);

}  // namespace zd
