/*
 * Forks a child that caps its own address space, runs the body and leaves the answer in a
 * temporary file. The parent waits for it, reads the file and removes it, then returns the answer
 * only if the child exited with 0.
 */
#include "platform/testing/address_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

size_t AddressSpaceHeld() {
  std::ifstream status("/proc/self/status");
  std::string key;
  size_t kilobytes = 0;
  while (status >> key) {
    if (key == "VmSize:" && status >> kilobytes) return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

// The answer comes back through a file rather than a pipe, which a big one would fill before the
// parent read it.
std::optional<std::string> UnderAddressLimit(size_t extra,
                                             const std::function<std::string()>& body) {
  char path[] = "/tmp/tq-address-limit-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return std::nullopt;
  close(fd);
  pid_t child = fork();
  if (child == 0) {
    rlimit limit{};
    // The limit counts the whole address space, so what is already held is added to extra.
    limit.rlim_cur = limit.rlim_max = AddressSpaceHeld() + extra;
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
    std::string answer = body();
    std::ofstream(path, std::ios::binary) << answer;
    // _exit skips the exit handlers inherited from the parent; the temporary stream above has
    // already flushed.
    _exit(0);
  }
  int status = 0;
  bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
  std::ifstream file(path, std::ios::binary);
  std::string answer((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  unlink(path);
  if (!ended) return std::nullopt;
  return answer;
}
