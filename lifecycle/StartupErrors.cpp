/*
 * Joins code and description with a line feed: 5 and "x" give "Error number 5", then "x".
 */
#include "lifecycle/StartupErrors.h"

namespace zd {

std::string startupErrorText(int code, const std::string& description) {
  return "Error number " + std::to_string(code) + "\n" + description;
}

}  // namespace zd
