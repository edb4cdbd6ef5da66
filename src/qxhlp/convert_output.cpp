#include "qxhlp/convert_output.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/lang/cp437.h"
#include "qxhlp/plain_text.h"

namespace qx::qxhlp {

std::string Printable(std::string_view utf8) {
  std::string cp437 = ToCp437(utf8);
  for (char& c : cp437)
    if (c == '\t') c = ' ';
  return lang::Cp437ToUtf8(cp437);
}

void ConvertOutput::Warn(const Warning& w) {
  ++warnings_;
  ++counts_[w.kind];
  if (!seen_.emplace(w.kind, w.detail).second) return;
  std::cerr << "qxhlp: warning: " << w.kind << ": " << Printable(w.detail) << '\n';
}

bool ConvertOutput::Write(const HelpBook& book, const std::string& out) {
  std::int64_t links = 0;
  if (out.empty()) {
    links = book.Write(std::cout, Sink());
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "qxhlp: cannot write to standard output\n";
      return false;
    }
  } else {
    const std::filesystem::path target(out);
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".tmp-" + std::to_string(::getpid());
    const std::filesystem::path temp = target.parent_path() / hidden;
    {
      std::ofstream file(temp, std::ios::binary | std::ios::trunc);
      if (file) links = book.Write(file, Sink());
      file.close();
      if (!file) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        std::cerr << "qxhlp: " << Printable(out) << ": cannot write\n";
        return false;
      }
    }
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    if (error) {
      std::filesystem::remove(temp, error);
      std::cerr << "qxhlp: " << Printable(out) << ": cannot write\n";
      return false;
    }
  }
  std::cerr << "qxhlp: " << book.TopicCount() << " topics, " << links << " links, " << warnings_ << " warnings";
  const char* sep = " (";
  for (const auto& [kind, count] : counts_) {
    std::cerr << sep << kind << ": " << count;
    sep = "; ";
  }
  std::cerr << (counts_.empty() ? "" : ")") << '\n';
  return true;
}

}  // namespace qx::qxhlp
