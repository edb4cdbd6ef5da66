// The topic hand-off file: the caller writes the topic into QXHELP.TMP and starts us; we
// read its first item and delete it, so the next start without a new file shows Contents.
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/lang/files.h"
#include "platform/lang/text.h"
#include "platform/lang/utf8.h"
#include "shell/qxhelp_module.h"

namespace qx::shell {

void GetHelpTopic(std::string& Topic) {
  std::string name = "QXHELP.TMP";
  bool empty = false;
  IsFileEmpty(name, empty);
  if (empty) {
    Topic = "Contents";
    return;
  }
  lang::Files& files = lang::FileTable();
  const int file = files.FreeFile();
  files.OpenInput(file, name);
  // An editor's UTF-8 byte order mark is no part of the name.
  char start[3] = {};
  if (::pread(files.Descriptor(file), start, sizeof start, 0) == sizeof start &&
      lang::StartsWithByteOrderMark(std::string_view(start, sizeof start)))
    files.SeekTo(file, 1 + static_cast<std::int64_t>(lang::kByteOrderMark.size()));
  // A name beyond any topic's keeps only its start, so that whatever the file holds
  // costs no more memory than that; it is shown cut, and no topic has it.
  bool cut = false;
  Topic = files.ItemInput(file, kLongestTopic, cut);
  if (cut) Topic += "...";
  files.Close(file);
  lang::Kill(name);
}

void IsFileEmpty(std::string& FileName, bool& IsEmpty) {
  IsEmpty = false;
  FileName = lang::UpperCase(lang::Trim(FileName));
  if (FileName.empty()) {
    IsEmpty = true;
    return;
  }
  // A missing file stays missing: opening it for byte access would create it (and
  // fail in a read-only directory), and a dangling link would create its target.
  std::error_code ignored;
  if (!std::filesystem::exists(lang::ResolveName(FileName), ignored)) {
    IsEmpty = true;
    return;
  }
  lang::Files& files = lang::FileTable();
  const int file = files.FreeFile();
  files.OpenBinary(file, FileName);
  if (files.Length(file) == 0) {
    IsEmpty = true;
    files.Close(file);
    lang::Kill(FileName);
  }
  files.Close(file);
}

}  // namespace qx::shell
