#include "PdfHelper.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// An answer line is a few numbers: anything longer is no answer.
constexpr std::size_t kLongestLine = 256;

PdfHelperLimits& Limits() {
  static PdfHelperLimits limits;
  return limits;
}

// The helper lies beside this library, in the build tree as installed.
std::string HelperBesideThisLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&SetPdfHelperLimits), &info) || !info.dli_fname) return {};
  const std::string library = info.dli_fname;
  const std::size_t slash = library.rfind('/');
  return (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) + "/plumaro-pdfhelper";
}

// Spawns the program with `socket` as its standard input and output, in a process group of its
// own so that killing the group ends whatever it started too. -1 when it cannot be started.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int socket) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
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

void SetPdfHelperLimits(const PdfHelperLimits& limits) { Limits() = limits; }

const PdfHelperLimits& PdfHelperLimitsInForce() { return Limits(); }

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

std::optional<std::string> PdfHelper::Greeting() { return ReadLine(Clock::now() + limits_.openDeadline); }

std::optional<std::string> PdfHelper::Ask(const std::string& request) {
  if (!Running()) return std::nullopt;
  DropFile();
  const Clock::time_point deadline = Clock::now() + limits_.answerDeadline;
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
    pollfd ready{socket_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
    if (polled > 0) return true;
    if (polled < 0 && errno != EINTR) return false;
  }
}

std::optional<std::string> PdfHelper::ReadLine(Clock::time_point deadline) {
  while (Running()) {
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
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
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); got > 0 && header; header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS || header->cmsg_len != CMSG_LEN(sizeof(int))) continue;
    DropFile();
    std::memcpy(&file_, CMSG_DATA(header), sizeof(int));
  }
  return got;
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
