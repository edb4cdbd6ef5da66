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

  // Numbers run from 1 to 255; any other is a BadFileNumber, as is using one not open.
  // Lowest number that is not open (from 1). TooManyFiles when all 255 are taken.
  int FreeFile() const;

  // Sequential input; FileNotFound when the file is missing, PathFileAccessError when
  // it is not a regular file, FileAlreadyOpen when the number is in use.
  void OpenInput(int number, std::string_view name);
  // Byte access, read-write where allowed (else read-only); a missing file is created
  // empty, but never through a dangling symbolic link (PathFileAccessError).
  void OpenBinary(int number, std::string_view name);
  // Closing a number that is not open does nothing, whatever the number (0 included: the
  // callers keep 0 for "no file").
  void Close(int number);
  void CloseAll();
  bool IsOpen(int number) const;

  std::int64_t Length(int number);
  // One item: leading blanks skipped; a quoted item runs to the closing quote (what
  // follows it up to the next comma or line end is dropped), else the item ends at a
  // comma or the line end, which are consumed. The end of the file ends an item too:
  // at the end it gives "". At most keep bytes of the item are kept: the rest is read
  // and dropped, and cut says whether any was.
  std::string ItemInput(int number, std::size_t keep, bool& cut);
  // Puts the next read at byte position `position`, counted from 1 (any position from 1,
  // past the end included; IllegalFunctionCall below 1).
  void SeekTo(int number, std::int64_t position);
  // The descriptor, its offset put at the next byte to read, for code that reads large
  // blocks itself (it must SeekTo afterwards).
  int Descriptor(int number);

 private:
  OpenFile& Get(int number);
  std::vector<std::unique_ptr<OpenFile>> open_;  // index = number
};

// The process's table of files.
Files& FileTable();

// Deletes the file of that exact name, else every file of its directory that matches
// without regard to case (a symbolic link is removed, never its target; wildcard
// characters match only themselves); FileNotFound when the name matches nothing.
void Kill(std::string_view name);

// The absolute POSIX path of the current directory.
std::string CurrentDirectory();

// The name to use on disk: the exact name when it exists, else the first (in byte order)
// entry of its directory that matches without regard to ASCII case and is not a
// directory, else the name unchanged.
std::string ResolveName(std::string_view name);

}  // namespace qx::lang
