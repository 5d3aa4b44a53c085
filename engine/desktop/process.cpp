// posix_spawnp with a pipe for standard output.
#include "engine/desktop/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

// Runs another program to its end, optionally collecting its standard output, and tells whether a
// program can be found on the search path. runProgram() blocks its caller until the child exits;
// meanwhile the child's process id stands in `running`, for other threads to see. A child ended by
// a signal reports -1.
extern char** environ;

namespace kv {

ProgramRun runProgram(const std::vector<std::string>& argv, bool captureOutput,
                      std::atomic<int>* running) {
  ProgramRun run;
  if (argv.empty()) return run;
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which outlive the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int out[2] = {-1, -1};
  // Close-on-exec keeps both pipe ends out of the child; the copy made onto its standard output
  // does not inherit the flag.
  if (captureOutput && pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (captureOutput) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held the write end open, the read loop below would never see end of file.
  if (captureOutput) close(out[1]);
  if (spawned != 0) {
    if (captureOutput) close(out[0]);
    return run;
  }
  run.started = true;
  if (running) running->store(pid);
  // Drained before waiting: a child that filled the pipe would block on writing and never exit.
  if (captureOutput) {
    char buf[4096];
    for (;;) {
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n > 0) {
        run.output.append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(out[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (running) running->store(0);
  // A program that could not be executed after all (found but not runnable) exits 127.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool programOnPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // An empty entry means the current directory: "/usr/bin::/bin" looks in /usr/bin, then ".",
    // then /bin.
    if (dir.empty()) dir = ".";
    const std::string candidate = std::string(dir) + "/" + name;
    // Directories usually carry the execute bit too, so access() alone would accept one.
    if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
      return true;
  }
  return false;
}

}  // namespace kv
