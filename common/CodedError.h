#pragma once

#include <stdexcept>
#include <string>

namespace zd {

// The failures this program raises itself. Their codes and descriptions
// follow the numbering players know from Windows programs.
enum class Failure {
  Overflow,            // 6: a number that cannot be raised any further
  TypeMismatch,        // 13: a value needed as a number is missing or is no number
  FileNotFound,        // 53: a file that must be read is missing
  InputPastEndOfFile,  // 62: a file ended before the entry looked for
  FileAccess,          // 75: a file or folder that exists cannot be opened, read or entered
  PathNotFound,        // 76: a folder that does not exist
  ResourceNotFound,    // 326: a picture built into the program that does not exist
  InvalidPicture,      // 481: a picture file that cannot be read as a picture
  Internal,            // 51: anything else that went wrong inside a step
};

struct FailureInfo {
  Failure kind;
  int code;
  const char* description;
};

// The one table of codes and descriptions.
const FailureInfo& infoOf(Failure kind);

// A failure with a code and a description, from whichever subsystem raised it,
// so that a caller such as start-up catches one type and reports it.
class CodedError : public std::runtime_error {
 public:
  explicit CodedError(Failure kind);
  CodedError(int code, std::string description);
  int code() const { return code_; }
  const std::string& description() const { return description_; }

 private:
  int code_;
  std::string description_;
};

// The text of start-up's "Error" box: "Error number " + code + line feed + description.
std::string startupErrorText(int code, const std::string& description);

}  // namespace zd
