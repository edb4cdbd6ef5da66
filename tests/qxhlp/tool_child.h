#pragma once
// The built tool in a child process of the test, in the current directory, its output
// in out.txt and err.txt there: the child first does what the test asks (limit its
// address space, plant a file under a name made of its process id), and is ended by an
// alarm if it never ends by itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qx::qxhlp {

struct ChildRun {
  int status = -1;  // the exit status; -1 when a signal ended it
  int signal = 0;
  std::string err;
};

inline ChildRun RunToolChild(const std::vector<std::string>& args, const std::function<void()>& before = {}) {
  std::vector<std::string> argv = {QX_QXHLP};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
    if (before) before();
    ::alarm(60);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in("err.txt", std::ios::binary);
  ChildRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

// For before: the child's address space limited to bytes.
inline std::function<void()> AddressSpace(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
  };
}

}  // namespace qx::qxhlp
