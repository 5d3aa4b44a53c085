// Running a program as a whole process for the benchmarks that measure from outside: to its
// end, its output thrown away, timed, with the kernel's account of its peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace kv::bench {

struct ProcessRun {
  bool ok;  // started, and exited 0
  double seconds;
  long peakKb;
};

inline ProcessRun runProcess(std::vector<std::string> args) {
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, s, ru.ru_maxrss};
}

}  // namespace kv::bench
