#include "PdfHelper.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PdfHelperProtocol.h"

extern char** environ;

namespace {

// An answer line is a few numbers: anything longer is no answer.
constexpr std::size_t kLongestLine = 256;

PdfHelperLimits& Limits() {
  static PdfHelperLimits limits;
  return limits;
}

std::atomic<int>& QuitSignal() {
  static std::atomic<int> descriptor{-1};
  return descriptor;
}

// Only the pixels of a drawn page come with a file.
bool CarriesFile(const std::string& line) { return line.substr(0, line.find(' ')) == PdfHelperProtocol::kPixels; }

// The helper lies beside this library, in the build tree as installed.
std::string HelperBesideThisLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&SetPdfHelperLimits), &info) || !info.dli_fname) return {};
  const std::string library = info.dli_fname;
  const std::size_t slash = library.rfind('/');
  return (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) + "/plumaro-pdfhelper";
}

// Spawns the program with `socket` as its standard input and output, in a process group of its
// own so that killing the group ends whatever it started too. It keeps the program's standard
// error and nothing else of the program's: whatever the program left open to the processes it
// starts is closed in it. -1 when it cannot be started.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int socket) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

}  // namespace

#ifdef PLUMARO_PDF_HELPER_TEST_SLOWNESS
int PdfHelperDeadlineStretch() {
  // A figure beyond a thousand is no machine's; anything but a whole number is none.
  static const int stretch = [] {
    const char* setting = std::getenv("PLUMARO_TEST_SLOWNESS");
    char* end = nullptr;
    const long times = setting ? std::strtol(setting, &end, 10) : 1;
    return setting && *end == '\0' && times >= 1 && times <= 1000 ? static_cast<int>(times) : 1;
  }();
  return stretch;
}
#else
int PdfHelperDeadlineStretch() { return 1; }
#endif

void SetPdfHelperLimits(const PdfHelperLimits& limits) { Limits() = limits; }

const PdfHelperLimits& PdfHelperLimitsInForce() { return Limits(); }

void SetPdfHelperQuitSignal(int descriptor) { QuitSignal() = descriptor; }

bool PdfHelperQuitRequested() {
  pollfd signal{QuitSignal().load(), POLLIN, 0};
  return signal.fd >= 0 && poll(&signal, 1, 0) > 0;
}

std::unique_ptr<PdfHelper> PdfHelper::Start(const std::string& pdfPath, const PdfHelperLimits& limits) {
  const std::string program = limits.program.empty() ? HelperBesideThisLibrary() : limits.program;
  int sockets[2];
  if (program.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return nullptr;
  const pid_t pid = Spawn(program, {program, std::to_string(limits.memoryCap), pdfPath}, sockets[1]);
  close(sockets[1]);
  if (pid <= 0) {
    close(sockets[0]);
    return nullptr;
  }
  return std::unique_ptr<PdfHelper>(new PdfHelper(pid, sockets[0], limits));
}

PdfHelper::~PdfHelper() { Stop(); }

void PdfHelper::Stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  close(socket_);
  socket_ = -1;
  buffered_.clear();
  DropFile();
}

std::optional<std::string> PdfHelper::Greeting() { return ReadLine(openingEnds_); }

std::optional<std::string> PdfHelper::Ask(const std::string& request) {
  if (!Running()) return std::nullopt;
  DropFile();
  Clock::time_point deadline = Clock::now() + limits_.answerDeadline;
  if (opening_) deadline = std::min(deadline, openingEnds_);
  const std::string line = request + "\n";
  // The request is far smaller than the socket's buffer: it is taken whole at once or not at all.
  if (send(socket_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) != static_cast<ssize_t>(line.size())) {
    Stop();
    return std::nullopt;
  }
  return ReadLine(deadline);
}

bool PdfHelper::WaitReadable(Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // poll skips a descriptor of -1: without a quit signal only the socket is waited for.
    pollfd ready[] = {{socket_, POLLIN, 0}, {QuitSignal().load(), POLLIN, 0}};
    const int polled = poll(ready, 2, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
    if (polled > 0) {
      interrupted_ = ready[1].revents != 0;
      return !interrupted_;
    }
    if (polled < 0 && errno != EINTR) return false;
  }
}

std::optional<std::string> PdfHelper::ReadLine(Clock::time_point deadline) {
  while (Running()) {
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      if ((file_ >= 0) != CarriesFile(line)) break;
      return line;
    }
    char chunk[kLongestLine];
    const ssize_t got = buffered_.size() < kLongestLine && WaitReadable(deadline) ? Receive(chunk, sizeof chunk) : -1;
    if (got <= 0) break;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
  Stop();
  return std::nullopt;
}

ssize_t PdfHelper::Receive(char* into, std::size_t size) {
  iovec bytes{into, size};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  msghdr message{};
  message.msg_iov = &bytes;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got = -1;
  while ((got = recvmsg(socket_, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (got < 0) return got;
  // Every file received is closed but the answer's one; files cut off for want of room were
  // closed by the system, and their answer carried more than one too.
  bool one = (message.msg_flags & MSG_CTRUNC) == 0;
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
    const std::size_t files = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < files; ++i) {
      int file = -1;
      std::memcpy(&file, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
      one = KeepFile(file) && one;
    }
  }
  return one ? got : -1;
}

bool PdfHelper::KeepFile(int file) {
  if (file_ < 0) {
    file_ = file;
    return true;
  }
  close(file);
  return false;
}

int PdfHelper::TakeFile() {
  const int file = file_;
  file_ = -1;
  return file;
}

void PdfHelper::DropFile() {
  if (file_ >= 0) close(file_);
  file_ = -1;
}
