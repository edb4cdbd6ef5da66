#include "platform/lang/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/lang/error.h"
#include "platform/lang/reader.h"

namespace qx::lang {

namespace {

constexpr int kMaxFiles = 255;

void CheckNumber(int number) {
  if (number < 1 || number > kMaxFiles) Raise(ErrorCode::BadFileNumber);
}

std::string CheckedName(std::string_view name) {
  // The system calls stop at a NUL, so a name such as "a", NUL, "b" would open "a" instead.
  if (name.empty() || name.find('\0') != std::string_view::npos) Raise(ErrorCode::BadFileName);
  return ResolveName(name);
}

int OpenOrRaise(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  // A signal can interrupt the open before it finishes; it is then simply tried again.
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Raise(ErrorFromErrno(errno));
  return fd;
}

// Only regular files: a directory cannot be read as text, and a FIFO or device would
// block or never end. O_NONBLOCK kept the open itself from waiting on a FIFO.
int RegularOrRaise(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Raises a fixed code, because errno may be stale here: fstat may have succeeded, and close
    // may have changed it.
    Raise(ErrorCode::PathFileAccessError);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Read-write when allowed, else read-only: an existing file the user may not write can
// still be measured and read. A missing file is created, but never through a dangling
// symbolic link (O_EXCL), so no file appears somewhere the link points to.
int OpenReadWrite(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) return fd;
  // Only refusals to write fall back to reading; a directory fails with EISDIR and is reported at
  // once.
  if (errno == EACCES || errno == EROFS || errno == EPERM) return OpenOrRaise(path, O_RDONLY);
  if (errno != ENOENT) Raise(ErrorFromErrno(errno));
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd >= 0) return fd;
  // EEXIST after the ENOENT above means the name itself is taken although nothing could be opened
  // through it, as with a dangling link.
  Raise(errno == EEXIST ? ErrorCode::PathFileAccessError : ErrorFromErrno(errno));
}

}  // namespace

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd), reader_(fd) {}
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  ByteReader& reader() { return reader_; }

 private:
  int fd_;
  ByteReader reader_;
};

// One slot more than the highest number, so that a number is its own index; slot 0 stays empty.
Files::Files() : open_(kMaxFiles + 1) {}
Files::~Files() = default;

// Reserves nothing: until a file is opened on the number, the next call returns the same one.
int Files::FreeFile() const {
  for (int number = 1; number <= kMaxFiles; ++number)
    if (!open_[number]) return number;
  Raise(ErrorCode::TooManyFiles);
}

void Files::OpenInput(int number, std::string_view name) {
  CheckNumber(number);
  if (open_[number]) Raise(ErrorCode::FileAlreadyOpen);
  const int fd = RegularOrRaise(OpenOrRaise(CheckedName(name), O_RDONLY));
  open_[number] = std::make_unique<OpenFile>(fd);
}

void Files::OpenBinary(int number, std::string_view name) {
  CheckNumber(number);
  if (open_[number]) Raise(ErrorCode::FileAlreadyOpen);
  const int fd = RegularOrRaise(OpenReadWrite(CheckedName(name)));
  open_[number] = std::make_unique<OpenFile>(fd);
}

void Files::Close(int number) {
  if (IsOpen(number)) open_[number].reset();
}

void Files::CloseAll() {
  for (auto& file : open_) file.reset();
}

bool Files::IsOpen(int number) const {
  // The range is tested first, so any number may be asked about without indexing outside the
  // table.
  return number >= 1 && number <= kMaxFiles && open_[number] != nullptr;
}

OpenFile& Files::Get(int number) {
  CheckNumber(number);
  if (!open_[number]) Raise(ErrorCode::BadFileNumber);
  return *open_[number];
}

std::int64_t Files::Length(int number) {
  struct stat st;
  // Asks the system each time, so growth of the file since it was opened shows; the read position
  // does not move.
  if (::fstat(Get(number).fd(), &st) != 0) Raise(ErrorFromErrno(errno));
  return st.st_size;
}

std::string Files::ItemInput(int number, std::size_t keep, bool& cut) {
  return Get(number).reader().ReadItem(keep, cut);
}

void Files::SeekTo(int number, std::int64_t position) {
  ByteReader& reader = Get(number).reader();
  if (position < 1) Raise(ErrorCode::IllegalFunctionCall);
  reader.SeekTo(position - 1);
}

int Files::Descriptor(int number) {
  OpenFile& file = Get(number);
  // The reader may have read ahead of what was consumed; this brings the descriptor's own offset
  // back in line. The table still owns the descriptor, so it is valid only until the number is
  // closed.
  file.reader().Sync();
  return file.fd();
}

Files& FileTable() {
  static Files table;
  return table;
}

}  // namespace qx::lang
