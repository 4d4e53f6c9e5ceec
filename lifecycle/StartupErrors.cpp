#include "lifecycle/StartupErrors.h"

#include <array>

namespace zd {

namespace {

constexpr std::array<StartupFailureInfo, 7> kFailures{{
    {StartupFailure::Overflow, 6, "Overflow", false},
    {StartupFailure::TypeMismatch, 13, "Type mismatch", false},
    {StartupFailure::FileNotFound, 53, "File not found", false},
    {StartupFailure::InputPastEndOfFile, 62, "Input past end of file", false},
    {StartupFailure::FileAccess, 75, "Path/File access error", false},
    {StartupFailure::PathNotFound, 76, "Path not found", true},
    {StartupFailure::Internal, 51, "Internal error", false},
}};

}  // namespace

const StartupFailureInfo& InfoOf(StartupFailure kind) {
  for (const auto& info : kFailures) {
    if (info.kind == kind) return info;
  }
  return kFailures.back();
}

StartupError::StartupError(StartupFailure kind)
    : std::runtime_error(InfoOf(kind).description), kind_(kind) {}

std::string StartupErrorText(int code, const std::string& description) {
  return "Error number " + std::to_string(code) + "\n" + description;
}

}  // namespace zd
