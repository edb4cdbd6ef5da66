/*
 * Starts a program in a child process, reads its two output pipes until both close or a limit is
 * hit, then reaps it and reports how it ended. ProgramPath and Environment do the work that needs
 * memory before the fork, so the child makes only system calls. The parent must close its copies
 * of the pipes' write ends before reading, or end of file would never arrive.
 */
#include "qxhlp/run_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace qx::qxhlp {
namespace {

// The program's file: argv[0] itself when it holds a slash, else the first on PATH.
std::string ProgramPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  // The <= lets a trailing colon give one last empty entry, and an empty entry means the current
  // directory: "/bin:" tries /bin, then ".".
  for (std::size_t at = 0; at <= dirs.size();) {
    std::size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end == at ? "." : dirs.substr(at, end - at);
    const std::string file = dir + "/" + name;
    if (::access(file.c_str(), X_OK) == 0) return file;
    at = end + 1;
  }
  return {};
}

// The comparison takes in the '=', so "PATH=x" replaces PATH but leaves PATHEXT alone. Every entry
// of env must therefore hold one.
std::vector<std::string> Environment(const std::vector<std::string>& env) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& mine : env)
      replaced = replaced || entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  return environment;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const CommandLimits& limits) {
  CommandResult result;
  const std::string program = ProgramPath(argv.at(0));
  if (program.empty()) return result;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> environment = Environment(env);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2], err[2];
  // dup2 clears the close-on-exec flag on its copies, so the program gets its standard descriptors
  // but not the pipes' own ends.
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  const rlimit memory{limits.memory, limits.memory};

  // Between fork and exec only calls that are safe in a child of a threaded process.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::setrlimit(RLIMIT_AS, &memory);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0 ||
        ::dup2(err[1], STDERR_FILENO) < 0)
      ::_exit(127);
    ::execve(program.c_str(), args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return result;
  }
  // The group is made on both sides, so that it exists before it may have to be killed.
  ::setpgid(pid, pid);

  const auto deadline = std::chrono::steady_clock::now() + limits.time;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  char buffer[1 << 16];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.stopped = CommandResult::Stop::kTime;
      break;
    }
    const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    for (pollfd& p : fds) {
      if (p.fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = ::read(p.fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(p.fd);
        p.fd = -1;
        continue;
      }
      std::string& text = &p == &fds[0] ? result.out : result.err;
      // Error text past the cap is still read and dropped, so that the program does not block on a
      // full pipe: with 4000 bytes held, a read of 500 appends 96.
      const std::size_t room = &p == &fds[0] ? static_cast<std::size_t>(got) : kErrorBytes - std::min(kErrorBytes, text.size());
      text.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
    // Checked after each round of reads, so out can exceed the limit by up to one buffer, 65536
    // bytes.
    if (result.out.size() > limits.output) {
      result.stopped = CommandResult::Stop::kOutput;
      break;
    }
  }
  // A negative pid signals the whole group. This comes before waitpid, which would otherwise wait
  // on a program that is still running.
  if (result.stopped != CommandResult::Stop::kNone) ::kill(-pid, SIGKILL);
  for (const pollfd& p : fds)
    if (p.fd >= 0) ::close(p.fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A failed exec shows as 127, the child's _exit code; death by a signal gives -1.
  result.status = result.stopped == CommandResult::Stop::kNone && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qx::qxhlp
