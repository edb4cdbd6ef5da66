/*
 * Checks that Raise throws an Error carrying the code and its message, that messages differ
 * between codes, and that system errno values turn into the expected codes.
 */
#include "platform/lang/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace qx::lang {
namespace {

TEST(Error, CarriesThePlatformMessageAndCode) {
  const struct {
    ErrorCode code;
    const char* message;
  } cases[] = {
      {ErrorCode::Overflow, "Overflow"},
      {ErrorCode::DivisionByZero, "Division by zero"},
      {ErrorCode::FileNotFound, "File not found"},
      {ErrorCode::InputPastEndOfFile, "Input past end of file"},
      {ErrorCode::PathFileAccessError, "Path/File access error"},
      {ErrorCode::PropertyReadOnly, "Property is read-only"},
      {ErrorCode::InvalidPropertyValue, "Invalid property value"},
  };
  for (const auto& c : cases) {
    try {
      Raise(c.code);
      // Reached if Raise comes back without throwing; the test then stops here.
      FAIL() << "Raise returned for " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(Error, EveryCodeHasItsOwnMessage) {
  // The loop counts on the codes running from 0 without gaps and on IllegalFunctionCall being the
  // last: a code placed after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(ErrorCode::IllegalFunctionCall); ++i) {
    for (int j = 0; j < i; ++j) {
      EXPECT_STRNE(ErrorMessage(static_cast<ErrorCode>(i)),
                   ErrorMessage(static_cast<ErrorCode>(j)));
    }
  }
}

TEST(Error, SystemErrorsMapToPlatformErrors) {
  const struct {
    int err;
    ErrorCode code;
  } cases[] = {
      {ENOENT, ErrorCode::FileNotFound},     {EACCES, ErrorCode::PermissionDenied},
      {EROFS, ErrorCode::PermissionDenied},  {EISDIR, ErrorCode::PathFileAccessError},
      {ENOTDIR, ErrorCode::PathFileAccessError}, {EMFILE, ErrorCode::TooManyFiles},
      {ENAMETOOLONG, ErrorCode::BadFileName}, {EIO, ErrorCode::DeviceIOError},
      {ENOMEM, ErrorCode::OutOfMemory},
  };
  // Different errno values may share a code, as EACCES and EROFS both give PermissionDenied.
  for (const auto& c : cases) EXPECT_EQ(ErrorFromErrno(c.err), c.code) << c.err;
}

}  // namespace
}  // namespace qx::lang
