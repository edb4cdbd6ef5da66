#include "qxhlp/convert_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <streambuf>

#include "platform/lang/cp437.h"
#include "qxhlp/commands.h"
#include "qxhlp/plain_text.h"

namespace qx::qxhlp {
namespace {

// An output stream's bytes straight to a descriptor (the book sends them in blocks).
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      const ssize_t wrote = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) break;
      done += wrote;
    }
    return done;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  int fd_;
};

// The permission bits of a new file: 0666 less the umask, which can only be read by
// setting it.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string Printable(std::string_view utf8) {
  std::string cp437 = ToCp437(utf8);
  for (char& c : cp437)
    if (c == '\t') c = ' ';
  return lang::Cp437ToUtf8(cp437);
}

void ConvertOutput::Warn(const Warning& w) {
  // Repeats count too: the same kind and detail three times adds 3 but prints once.
  ++warnings_;
  ++counts_[w.kind];
  if (!seen_.emplace(w.kind, w.detail).second) return;
  std::cerr << "qxhlp: warning: " << w.kind << ": " << Printable(w.detail) << '\n';
}

ConvertOutput::ConvertOutput(std::string out) : out_(std::move(out)) {
  outExists_ = !out_.empty() && ::stat(out_.c_str(), &outFile_) == 0;
}

void ConvertOutput::Input(const std::string& path) const {
  struct stat st {};
  if (outExists_ && ::stat(path.c_str(), &st) == 0 && st.st_dev == outFile_.st_dev && st.st_ino == outFile_.st_ino)
    throw std::runtime_error(out_ + ": is one of the files converted; it is left as it is");
}

// The temporary file is made exclusively, with a name of its own beside out: nothing
// planted there (a link to another file) is ever followed, and renaming it over out
// replaces out itself, a link included.
bool ConvertOutput::WriteFile(const HelpBook& book, std::int64_t& links) {
  const std::string& out = out_;
  const std::filesystem::path target(out);
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    std::cerr << "qxhlp: " << Printable(out) << ": cannot write\n";
    return false;
  }
  bool written = false;
  try {
    // The replaced file's own bits, as it was found when the conversion began.
    written = ::fchmod(fd, outExists_ ? outFile_.st_mode & 07777 : NewFileMode()) == 0;
    DescriptorBuffer buffer(fd);
    std::ostream file(&buffer);
    if (written) links = book.Write(file, Sink());
    written = written && file.flush();
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // Closed whatever happened: a failed write must not keep the descriptor.
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temp.c_str(), out.c_str()) != 0) {
    ::unlink(temp.c_str());
    std::cerr << "qxhlp: " << Printable(out) << ": cannot write\n";
    return false;
  }
  return true;
}

bool ConvertOutput::Write(const HelpBook& book) {
  std::int64_t links = 0;
  if (out_.empty()) {
    links = book.Write(std::cout, Sink());
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "qxhlp: cannot write to standard output\n";
      return false;
    }
  } else if (!WriteFile(book, links)) {
    return false;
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

int Convert(const ConversionArgs& args, const std::function<void(ConvertOutput&, HelpBook&, std::string& current)>& build) {
  std::string current = args.out.empty() ? "standard output" : args.out;
  try {
    ConvertOutput output(args.out);
    HelpBook book;
    build(output, book, current);
    current = args.out.empty() ? "standard output" : args.out;
    return output.Write(book) ? kDone : kUsageOrFile;
  } catch (const InputOutOfMemory& e) {
    std::cerr << "qxhlp: " << Printable(args.inputs[e.input]) << ": out of memory\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "qxhlp: " << Printable(current) << ": out of memory\n";
  } catch (const std::runtime_error& e) {
    std::cerr << "qxhlp: " << Printable(e.what()) << '\n';
  }
  return kUsageOrFile;
}

}  // namespace qx::qxhlp
