/*
 * Duplicates a descriptor with close-on-exec set, raises if that fails, and closes the duplicate
 * when the object goes.
 */
#include "helpfile/own_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/lang/error.h"

namespace qx::helpfile {

OwnDescriptor::OwnDescriptor(int original) : fd_(fcntl(original, F_DUPFD_CLOEXEC, 0)) {
  if (fd_ < 0) lang::Raise(lang::ErrorFromErrno(errno));
}

OwnDescriptor::~OwnDescriptor() { close(fd_); }

}  // namespace qx::helpfile
