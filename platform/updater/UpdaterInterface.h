#pragma once
// What the software-update library and the program that loads it share. The library is a
// shared library of its own, loaded at run time; its one export, PlumaroUpdaterCreate, makes an
// updater that reports to the program's delegate. Both sides are built by this project with the
// same compiler, so the types below cross the boundary as they are; the interface version
// guards against a stale library beside a newer program.

#include <cstdint>
#include <string>
#include <vector>

namespace UpdaterInterface {

constexpr int32_t kVersion = 1;
constexpr const char* kEntryPoint = "PlumaroUpdaterCreate";

// One version of the feed.
struct Item {
  std::string Title;
  std::string Version;         // the machine version, numbers joined by "." ("1.10.0")
  std::string DisplayVersion;  // what the user is shown ("1.10"); the machine version when absent
  std::string ReleaseNotes;    // HTML or plain text
  std::string URL;             // the download
  int64_t Length = 0;          // the download's size in bytes
  std::string Signature;       // Ed25519 signature of the download's SHA-256 digest, base64
};

struct Settings {
  std::string FeedURL;
  std::string PublicKey;       // Ed25519 public key, base64 of its 32 bytes
  std::string CurrentVersion;  // the running program's machine version
  std::string DownloadFolder;  // where verified downloads are kept
  int32_t Language = 0;        // 0 English, 1 French, 2 German
  // For tests only: certificates (PEM) trusted beside the system's, and whether addresses on
  // this machine (loopback hosts, file: URLs) are accepted. http: is refused whatever these say.
  std::string ExtraCertificatesFile;
  bool AllowLocalAddresses = false;
  int32_t FeedTimeoutMs = 30000;
  int64_t FeedMaxBytes = 1 << 20;
  int32_t DownloadStallTimeoutMs = 30000;  // no byte for that long abandons a download
  int32_t DownloadTimeoutMs = 30 * 60 * 1000;
  int64_t DownloadMaxBytes = int64_t(1) << 30;
};

// The program's side: the updater's events, and the one way anything downloaded leaves it.
class Delegate {
public:
  virtual ~Delegate() = default;
  virtual void DidFinishLoadingAppcast(const std::vector<Item>& items) = 0;
  virtual void DidFindValidUpdate(const Item& item) = 0;
  virtual void UpdaterDidNotFindUpdate() = 0;
  virtual void WillInstallUpdate(const Item& item) = 0;
  // Hands a verified download to the desktop; false when the desktop refused it.
  virtual bool HandToDesktop(const std::string& path) = 0;
};

class Updater {
public:
  virtual ~Updater() = default;
  // Starts a check on the event loop and returns at once; does nothing while a check or a
  // download of this updater runs. An interactive check shows the updater's own windows; a
  // silent one shows none and only raises the delegate's events.
  virtual void Check(bool interactive) = 0;
  virtual bool Busy() const = 0;
  virtual void SetSettings(const Settings& settings) = 0;
};

// The export: an updater reporting to delegate (which must outlive it), or null when the
// library does not speak interfaceVersion.
using CreateFunction = Updater* (*)(int32_t interfaceVersion, const Settings* settings, Delegate* delegate);

}  // namespace UpdaterInterface
