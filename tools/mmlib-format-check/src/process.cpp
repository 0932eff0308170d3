// process.cpp: the definitions of what process.h declares.
// SPDX-License-Identifier: MIT
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>

namespace mmlib_format_check {
namespace {

// Reads both pipes until both are closed; poll() so that a child that
// fills one while the other is read does not stall.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  // `fds` and `sinks` run in parallel: the bytes read from entry i go to the string at entry i.
  std::array<pollfd, 2> fds = {pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
  std::array<std::string*, 2> sinks = {&out, &err};
  std::array<char, 4096> buffer{};
  int open = 2;
  while (open > 0) {
    // The wait has no timeout, so it lasts until a pipe has something to report. A signal restarts
    // it; another failure ends the reading with what was gathered so far.
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // Tests for any event, not just POLLIN: a pipe whose writer has gone may report only
      // POLLHUP, and it takes a read returning 0 to retire it.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        fds[i].fd = -1;  // closed (or broken): poll() skips it
        --open;
      }
    }
  }
}

}  // namespace

ProcessOutput runProgram(const std::vector<std::string>& argv) {
  ProcessOutput result;
  if (argv.empty()) return result;
  int out[2];
  int err[2];
  // Close-on-exec keeps these ends out of children that other threads start meanwhile. A write end
  // inherited there would hold the pipe open and delay its end of file.
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates made by dup2 don't carry close-on-exec, so the child keeps its standard outputs
  // while the original ends close at exec.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // posix_spawnp takes pointers to non-const characters, so it gets a copy, which must outlive the
  // call.
  std::vector<std::string> copies = argv;
  std::vector<char*> pointers;
  pointers.reserve(copies.size() + 1);
  std::transform(copies.begin(), copies.end(), std::back_inserter(pointers),
                 [](std::string& argument) { return argument.data(); });
  pointers.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its own write ends before draining, or read() would never see the end
  // of the pipes.
  close(out[1]);
  close(err[1]);
  if (spawned == 0) drain(out[0], err[0], result.out, result.err);
  close(out[0]);
  close(err[0]);
  if (spawned != 0) return result;
  int status = 0;
  // Reached only after both pipes are drained: waiting first could hang on a child blocked on a
  // full pipe.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A child ended by a signal has no exit status, so the default -1 stays.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace mmlib_format_check
