/*
 * Turns error codes into message texts and exceptions, and errno values into error codes. A failed
 * system call's errno goes through ErrorFromErrno, and Raise throws the resulting code as an
 * Error, whose constructor fetches the text from ErrorMessage.
 */
#include "platform/lang/error.h"

#include <cerrno>

namespace qx::lang {

const char* ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::Overflow: return "Overflow";
    case ErrorCode::DivisionByZero: return "Division by zero";
    case ErrorCode::OutOfMemory: return "Out of memory";
    case ErrorCode::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorCode::BadFileNumber: return "Bad file number";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::FileAlreadyOpen: return "File already open";
    case ErrorCode::InputPastEndOfFile: return "Input past end of file";
    case ErrorCode::BadFileName: return "Bad file name";
    case ErrorCode::PermissionDenied: return "Permission denied";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::DeviceIOError: return "Device I/O error";
    case ErrorCode::TooManyFiles: return "Too many files";
    case ErrorCode::InvalidPropertyValue: return "Invalid property value";
    case ErrorCode::PropertyReadOnly: return "Property is read-only";
    case ErrorCode::ControlNotFound: return "Control not found";
    case ErrorCode::TypeMismatch: return "Type mismatch";
    case ErrorCode::IllegalFunctionCall: return "Illegal function call";
  }
  // The switch has no default, so a value outside the enumeration ends here and still gets a text.
  return "Unknown error";
}

void Raise(ErrorCode code) { throw Error(code); }

// Expects the errno of a call that has just failed; read it before any other call can overwrite
// it. Several causes share one code, so the original errno cannot be recovered from the result.
ErrorCode ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ErrorCode::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return ErrorCode::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL: return ErrorCode::BadFileName;
    case EMFILE:
    case ENFILE: return ErrorCode::TooManyFiles;
    case ENOMEM: return ErrorCode::OutOfMemory;
    case EBADF: return ErrorCode::BadFileNumber;
    case EIO:
    case ENOSPC:
    case EDQUOT:
    case ENXIO:
    case ENODEV: return ErrorCode::DeviceIOError;
    default: return ErrorCode::PathFileAccessError;  // EISDIR, ENOTDIR, ELOOP, EBUSY, ...
  }
}

}  // namespace qx::lang
