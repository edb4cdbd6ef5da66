// File names on this host: the name as given when it exists, else the entries of its
// directory that match without regard to ASCII letter case (names on disk are not in the
// DOS code page, so accented letters are not folded). Wildcard characters are ordinary
// characters here.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "platform/lang/files.h"

namespace qx::lang {
namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Paths of the entries other than directories that match the last component of name, in byte order so that
// the choice among several does not depend on the directory's order.
std::vector<std::string> CaseBlindMatches(std::string_view name) {
  const auto slash = name.rfind('/');
  const std::string prefix(slash == std::string_view::npos ? "" : name.substr(0, slash + 1));
  const std::string_view base = name.substr(prefix.size());
  std::vector<std::string> matches;
  if (base.empty()) return matches;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(prefix.empty() ? "." : prefix.c_str()),
                                                &::closedir);
  if (!dir) return matches;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view entry_name = entry->d_name;
    if (!SameIgnoringCase(entry_name, base)) continue;
    std::string path = prefix + std::string(entry_name);
    if (!IsDirectory(path)) matches.push_back(std::move(path));
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

void Unlink(const std::string& path) {
  if (::unlink(path.c_str()) != 0) Raise(ErrorFromErrno(errno));
}

}  // namespace

std::string ResolveName(std::string_view name) {
  std::string exact(name);
  if (Exists(exact)) return exact;
  const auto matches = CaseBlindMatches(name);
  return matches.empty() ? exact : matches.front();
}

// unlink removes a symbolic link itself, never what it points to.
void Kill(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) Raise(ErrorCode::BadFileName);
  const std::string exact(name);
  if (Exists(exact)) {
    Unlink(exact);
    return;
  }
  if (errno != ENOENT) Raise(ErrorFromErrno(errno));
  const auto matches = CaseBlindMatches(name);
  if (matches.empty()) Raise(ErrorCode::FileNotFound);
  for (const auto& path : matches) Unlink(path);
}

std::string CurrentDirectory() {
  const std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), &std::free);
  // Fails when the directory has been removed or cannot be reached from the root.
  if (!path) Raise(errno == ENOMEM ? ErrorCode::OutOfMemory : ErrorCode::PathFileAccessError);
  return path.get();
}

}  // namespace qx::lang
