#include "platform/linux/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {
class HostFile : public InputFile {
 public:
  HostFile(int descriptor, uint64_t size) : descriptor_(descriptor), size_(size) {}
  ~HostFile() override { close(descriptor_); }
  uint64_t Size() override { return size_; }
  int64_t Read(void* buffer, size_t count) override {
    size_t done = 0;
    while (done < count) {
      ssize_t n = read(descriptor_, static_cast<char*>(buffer) + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      // A regular file opened without blocking reads as any other on local file systems; a
      // file system that honours the flag for regular files is made to wait after all.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !waits_) {
        waits_ = true;
        int flags = fcntl(descriptor_, F_GETFL);
        if (flags != -1 && fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
      }
      if (n < 0) return done ? static_cast<int64_t>(done) : -1;
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
  }

 private:
  int descriptor_;
  uint64_t size_;
  bool waits_ = false;
};
}  // namespace

// Only a regular file opens: a folder cannot be opened on Windows either, and a pipe or a
// device must not block the window. O_NONBLOCK keeps the open of a pipe from waiting; it stays
// set, as it changes nothing for a regular file on Linux's own file systems, and a call less
// for each of thousands of small savegames counts (HostFile::Read waits where it does change).
std::unique_ptr<InputFile> OpenRegularFile(const std::string& hostPath) {
  int descriptor = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return nullptr;
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  return std::make_unique<HostFile>(descriptor, static_cast<uint64_t>(info.st_size));
}

// The prefix's own files open as a savegame does. The bound keeps a file that is not what it
// claims from taking the memory; what a file grows by while it is read is left unread.
std::optional<std::string> ReadWholeFile(InputFile& file, size_t maxBytes) {
  if (file.Size() > maxBytes) return std::nullopt;
  try {
    std::string contents(static_cast<size_t>(file.Size()), '\0');
    int64_t read = file.Read(contents.data(), contents.size());
    if (read < 0) return std::nullopt;
    contents.resize(static_cast<size_t>(read));
    return contents;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes) {
  std::unique_ptr<InputFile> file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  return ReadWholeFile(*file, maxBytes);
}

static std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is no regular file";
}

// The kind is told from stat before anything is opened: opening a device may do something.
RegularFileOpening OpenRegularFileTelling(const std::string& path, bool seenRegular) {
  RegularFileOpening opening;
  struct stat info;
  if (!seenRegular) {
    if (stat(path.c_str(), &info) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) opening.problem = std::strerror(errno);
      return opening;
    }
    if (!S_ISREG(info.st_mode)) {
      opening.problem = KindOf(info.st_mode);
      return opening;
    }
  }
  int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    opening.problem = errno == ENOENT ? "" : std::strerror(errno);
    return opening;
  }
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    opening.problem = KindOf(info.st_mode);
    close(descriptor);
    return opening;
  }
  opening.file = std::make_unique<HostFile>(descriptor, static_cast<uint64_t>(info.st_size));
  opening.device = info.st_dev;
  opening.inode = info.st_ino;
  return opening;
}
