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

// recv, again when a signal interrupts it.
ssize_t Receive(int socket, char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = recv(socket, into, size, 0);
    if (got >= 0 || errno != EINTR) return got;
  }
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
}

std::optional<std::string> PdfHelper::Greeting() {
  deadline_ = Clock::now() + limits_.openDeadline;
  return ReadLine(deadline_);
}

std::optional<std::string> PdfHelper::Ask(const std::string& request) {
  if (!Running()) return std::nullopt;
  deadline_ = Clock::now() + limits_.answerDeadline;
  const std::string line = request + "\n";
  // The request is far smaller than the socket's buffer: it is taken whole at once or not at all.
  if (send(socket_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) != static_cast<ssize_t>(line.size())) {
    Stop();
    return std::nullopt;
  }
  return ReadLine(deadline_);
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
    const ssize_t got = buffered_.size() < kLongestLine && WaitReadable(deadline) ? Receive(socket_, chunk, sizeof chunk) : -1;
    if (got <= 0) break;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
  Stop();
  return std::nullopt;
}

bool PdfHelper::ReadFollowing(void* into, std::size_t size) {
  auto* bytes = static_cast<char*>(into);
  const std::size_t held = std::min(size, buffered_.size());
  std::memcpy(bytes, buffered_.data(), held);
  buffered_.erase(0, held);
  for (std::size_t done = held; done < size;) {
    const ssize_t got = Running() && WaitReadable(deadline_) ? Receive(socket_, bytes + done, size - done) : -1;
    if (got <= 0) {
      Stop();
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}
