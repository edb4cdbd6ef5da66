#pragma once
// Runtime errors of the language: an exception that carries the platform's own message.
// A procedure with an error handler catches it; anything else reaches the top of the
// program, which reports it (see shell/).
#include <stdexcept>
#include <string>

namespace qx::lang {

enum class ErrorCode {
  Overflow,
  DivisionByZero,
  OutOfMemory,
  SubscriptOutOfRange,
  BadFileNumber,
  FileNotFound,
  FileAlreadyOpen,
  InputPastEndOfFile,
  BadFileName,
  PermissionDenied,
  PathFileAccessError,
  DeviceIOError,
  TooManyFiles,
  InvalidPropertyValue,
  PropertyReadOnly,
  ControlNotFound,
  TypeMismatch,
  IllegalFunctionCall,
};

// The message the platform shows for a code, e.g. "File not found".
const char* ErrorMessage(ErrorCode code);

class Error : public std::runtime_error {
 public:
  explicit Error(ErrorCode code) : std::runtime_error(ErrorMessage(code)), code_(code) {}
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

[[noreturn]] void Raise(ErrorCode code);

// The platform's error for a failed system call's errno (ENOENT -> FileNotFound, ...).
ErrorCode ErrorFromErrno(int err);

}  // namespace qx::lang
