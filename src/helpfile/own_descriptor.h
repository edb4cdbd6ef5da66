#pragma once
// A duplicate of a descriptor, closed with the object. Read with pread, it is independent
// of the original's offset and of its closing: what reads a help file on demand keeps
// one of these rather than the number it was given.
namespace qx::helpfile {

class OwnDescriptor {
 public:
  // Raises qx::lang::Error when the descriptor cannot be duplicated.
  explicit OwnDescriptor(int original);
  ~OwnDescriptor();
  OwnDescriptor(const OwnDescriptor&) = delete;
  OwnDescriptor& operator=(const OwnDescriptor&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace qx::helpfile
