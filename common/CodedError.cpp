/*
 * Maps each failure kind to its code and text through one table, which the kind-only constructor
 * reads before passing both to the constructor that stores them.
 */
#include "common/CodedError.h"

#include <array>

namespace zd {

namespace {

constexpr std::array<FailureInfo, 9> kFailures{{
    {Failure::Overflow, 6, "Overflow"},
    {Failure::TypeMismatch, 13, "Type mismatch"},
    {Failure::FileNotFound, 53, "File not found"},
    {Failure::InputPastEndOfFile, 62, "Input past end of file"},
    {Failure::FileAccess, 75, "Path/File access error"},
    {Failure::PathNotFound, 76, "Path not found"},
    {Failure::ResourceNotFound, 326, "Resource not found"},
    {Failure::InvalidPicture, 481, "Invalid picture"},
    {Failure::Internal, 51, "Internal error"},
}};

}  // namespace

const FailureInfo& infoOf(Failure kind) {
  for (const auto& info : kFailures) {
    if (info.kind == kind) return info;
  }
  // A kind without a row gets the last one, so Internal must stay at the end of the table.
  return kFailures.back();
}

CodedError::CodedError(Failure kind) : CodedError(infoOf(kind).code, infoOf(kind).description) {}

// The base is initialised first and copies the text, so moving it into the member afterwards is
// sound.
CodedError::CodedError(int code, std::string description)
    : std::runtime_error(description), code_(code), description_(std::move(description)) {}

std::string startupErrorText(int code, const std::string& description) {
  return "Error number " + std::to_string(code) + "\n" + description;
}

}  // namespace zd
