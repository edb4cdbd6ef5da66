// qxhlp check and qxhlp list: what the viewer would make of a help file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "helpfile/help_file.h"
#include "platform/lang/error.h"
#include "platform/lang/files.h"
#include "qxhlp/check.h"
#include "qxhlp/commands.h"
#include "qxhlp/convert_output.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {
namespace {

// The help file named on the command line, QX.HLP by default, found as the viewer finds
// it (the exact name, else one that differs in letter case), open for reading: only a
// regular file, so that neither a FIFO nor a device can hold the tool up. -1, after a
// message, when it cannot be used.
int OpenHelpFile(const char* command, std::span<const char* const> args, std::string& name) {
  if (args.size() > 1) {
    UsageError(std::string(command) + ": one file at most");
    return -1;
  }
  if (!args.empty() && args[0][0] == '-' && args[0][1] != '\0') {
    UsageError(std::string(command) + ": unknown option " + args[0]);
    return -1;
  }
  name = args.empty() ? "QX.HLP" : args[0];
  const std::string path = name.find('/') == std::string::npos ? lang::ResolveName(name) : name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    std::cerr << "qxhlp: " << Printable(name) << ": " << (err ? std::strerror(err) : "not a regular file") << '\n';
    return -1;
  }
  return fd;
}

// The check reads the file through a mapping: a file cut short while it is read, or a
// page that cannot be read, raises SIGBUS, which ends the tool as a file error would.
std::string busMessage;

void OnBusError(int) {
  const ssize_t written = ::write(STDERR_FILENO, busMessage.data(), busMessage.size());
  static_cast<void>(written);
  _exit(kUsageOrFile);
}

}  // namespace

int Check(std::span<const char* const> args) {
  std::string name;
  const int fd = OpenHelpFile("check", args, name);
  if (fd < 0) return kUsageOrFile;
  CheckResult result;
  busMessage = "qxhlp: " + Printable(name) + ": the file could not be read, or was cut short while it was read\n";
  struct sigaction bus {};
  bus.sa_handler = OnBusError;
  sigemptyset(&bus.sa_mask);
  sigaction(SIGBUS, &bus, nullptr);
  try {
    result = CheckHelpFile(fd);
  } catch (const std::exception& e) {
    ::close(fd);
    std::cerr << "qxhlp: " << Printable(name) << ": " << e.what() << '\n';
    return kUsageOrFile;
  }
  ::close(fd);
  const std::string file = Printable(name);
  std::string out;
  for (const Diagnostic& d : result.diagnostics) {
    out += file + ":" + std::to_string(d.line) + (d.error ? ": error: " : ": warning: ") +
           helpfile::Printable(d.message, result.encoding) + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return result.errors() > 0 ? kErrorsFound : kDone;
}

int List(std::span<const char* const> args) {
  std::string name;
  const int fd = OpenHelpFile("list", args, name);
  if (fd < 0) return kUsageOrFile;
  try {
    helpfile::HelpFile file(fd);
    helpfile::TopicTable& table = file.Topics();
    if (!table.HasTopics()) {
      ::close(fd);
      std::cerr << "qxhlp: " << Printable(name) << ": no topic in the file\n";
      return kErrorsFound;
    }
    std::string out;
    for (std::int64_t i = 1; i <= table.Count(); ++i) {
      const helpfile::TopicEntry entry = table[i];
      char count[32];
      std::snprintf(count, sizeof count, "%8lld  ", static_cast<long long>(entry.lineCount));
      out += count + helpfile::Printable(entry.name, file.Encoding()) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  } catch (const lang::Error& e) {
    ::close(fd);
    std::cerr << "qxhlp: " << Printable(name) << ": " << e.what() << '\n';
    return kUsageOrFile;
  }
  ::close(fd);
  return kDone;
}

}  // namespace qx::qxhlp
