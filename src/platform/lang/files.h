#pragma once
// Files by number, as the language offers them: a table of open files addressed by small
// integers. Names are looked up exactly, then without regard to case in the current
// directory; lines end at CR LF, CR or a lone LF.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx::lang {

class OpenFile;

class Files {
 public:
  Files();
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Lowest number that is not open (from 1). TooManyFiles when all 255 are taken.
  int FreeFile() const;

  // Sequential input; FileNotFound when the file is missing. FileAlreadyOpen when the
  // number is in use.
  void OpenInput(int number, std::string_view name);
  // Read-write byte access; a missing file is created empty.
  void OpenBinary(int number, std::string_view name);
  // Closing a number that is not open does nothing.
  void Close(int number);
  void CloseAll();
  bool IsOpen(int number) const;

  std::int64_t Length(int number);
  bool AtEnd(int number);
  // The line without its end; InputPastEndOfFile when already at the end.
  std::string LineInput(int number);
  // One item: leading blanks skipped; a quoted item runs to the closing quote, else the
  // item ends at a comma or the line end. The end of the file ends an item too.
  std::string ItemInput(int number);
  // Byte position of the next read, counted from 1; SeekTo moves it there.
  std::int64_t Position(int number);
  void SeekTo(int number, std::int64_t position);
  // The descriptor, for code that reads large blocks itself (it must SeekTo afterwards).
  int Descriptor(int number);
  // The name as opened (after the case-insensitive lookup).
  const std::string& PathOf(int number);

 private:
  OpenFile& Get(int number);
  std::vector<std::unique_ptr<OpenFile>> open_;  // index = number
};

// The process's table of files.
Files& FileTable();

// Deletes the file (a symbolic link is removed, never its target); FileNotFound when the
// name matches nothing.
void Kill(std::string_view name);

// The absolute POSIX path of the current directory.
std::string CurrentDirectory();

// The name to use on disk: the exact name when it exists, else the first entry of its
// directory that matches without regard to case, else the name unchanged.
std::string ResolveName(std::string_view name);

}  // namespace qx::lang
