#include "SUUpdaterZRK.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>

#include "FolderItem.h"
#include "PrivateFiles.h"
#include "RaiseEvent.h"
#include "ResourcesFolder.h"
#include "SystemServices.h"

namespace {

struct Framework {
  std::unique_ptr<QLibrary> library;
  UpdaterInterface::CreateFunction create = nullptr;
};

Framework& Loaded() {
  static Framework framework;
  return framework;
}

// The first line of a file of a resources folder, trimmed; empty when there is none.
std::string ResourceLine(const std::shared_ptr<FolderItem>& folder, const std::string& name) {
  if (!folder) return {};
  QFile file(QString::fromStdString(folder->AbsolutePath() + name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine(4096)).trimmed().toStdString();
}

std::string Environment(const char* name) { return qEnvironmentVariable(name).toStdString(); }

#ifdef PLUMARO_UPDATE_TEST_TRUST
// Builds made with the tests may be pointed at a feed on this machine, served with a
// certificate of its own and signed with a key of its own. The program built for use has no
// such door: what it trusts is the system's certificates and the key it ships with.
void TrustTestFeed(UpdaterInterface::Settings& settings) {
  settings.ExtraCertificatesFile = Environment("PLUMARO_UPDATE_TEST_CA");
  if (settings.ExtraCertificatesFile.empty()) return;
  settings.AllowLocalAddresses = true;
  if (const std::string key = Environment("PLUMARO_UPDATE_KEY"); !key.empty()) settings.PublicKey = key;
}
#endif

UpdaterInterface::Settings DefaultSettings() {
  UpdaterInterface::Settings settings;
  settings.FeedURL = Environment("PLUMARO_UPDATE_FEED");
  if (settings.FeedURL.empty()) settings.FeedURL = ResourceLine(ResourcesFolder(), "PlumaroUpdater/FeedURL.txt");
  settings.PublicKey = ResourceLine(ShippedResourcesFolder(), "PlumaroUpdater/PublicKey.txt");
  settings.CurrentVersion = PLUMARO_VERSION_TEXT;
  QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (downloads.isEmpty()) downloads = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  settings.DownloadFolder = downloads.toStdString();
#ifdef PLUMARO_UPDATE_TEST_TRUST
  TrustTestFeed(settings);
#endif
  return settings;
}

SUAppcastItemZRK ItemOf(const UpdaterInterface::Item& item) {
  SUAppcastItemZRK result;
  result.title = item.Title;
  result.versionString = item.Version;
  result.displayVersionString = item.DisplayVersion;
  result.releaseNotes = item.ReleaseNotes;
  result.fileURL = item.URL;
  result.length = item.Length;
  result.DSASignature = item.Signature;
  return result;
}

}  // namespace

// The library's delegate: turns its calls into the updater's events. Nothing the program's
// handlers raise goes back into the library: the dispatcher takes it.
class SUUpdaterZRK::Bridge : public UpdaterInterface::Delegate {
public:
  explicit Bridge(SUUpdaterZRK& owner) : owner_(owner) {}

  void DidFinishLoadingAppcast(const std::vector<UpdaterInterface::Item>& items) override {
    SUAppcastZRK appcast;
    for (const UpdaterInterface::Item& item : items) appcast.items.push_back(ItemOf(item));
    RaiseEvent(owner_.didFinishLoadingAppcast, appcast);
  }
  void DidFindValidUpdate(const UpdaterInterface::Item& item) override {
    RaiseEvent(owner_.didFindValidUpdate, ItemOf(item));
  }
  void UpdaterDidNotFindUpdate() override { RaiseEvent(owner_.updaterDidNotFindUpdate); }
  void WillInstallUpdate(const UpdaterInterface::Item& item) override {
    RaiseEvent(owner_.willInstallUpdate, ItemOf(item));
  }
  bool HandToDesktop(const std::string& path) override {
    return SystemServices::Current().OpenWithDefaultApplication(path);
  }

private:
  SUUpdaterZRK& owner_;
};

std::string SUUpdaterZRK::FrameworkFile() {
  const std::string overridden = Environment("PLUMARO_UPDATER");
  return overridden.empty() ? FindPrivateFile(kFrameworkName) : overridden;
}

bool SUUpdaterZRK::LoadFramework(const std::shared_ptr<FolderItem>& bundle) {
  if (!bundle || !bundle->Exists() || bundle->Directory()) return false;
  auto library = std::make_unique<QLibrary>(QString::fromStdString(bundle->AbsolutePath()));
  if (!library->load()) return false;
  const auto create = reinterpret_cast<UpdaterInterface::CreateFunction>(library->resolve(UpdaterInterface::kEntryPoint));
  if (!create) {
    library->unload();
    return false;
  }
  Framework& framework = Loaded();
  if (!framework.create) framework = {std::move(library), create};
  return true;
}

bool SUUpdaterZRK::FrameworkLoaded() { return Loaded().create != nullptr; }

UpdaterInterface::Settings& SUUpdaterZRK::Settings() {
  static UpdaterInterface::Settings settings = DefaultSettings();
  return settings;
}

void SUUpdaterZRK::SetLanguage(int32_t language) { Settings().Language = language; }

SUUpdaterZRK::SUUpdaterZRK() : bridge_(std::make_unique<Bridge>(*this)) {
  const Framework& framework = Loaded();
  if (!framework.create) throw NSExceptionZRK("The software-update library is not loaded.");
  updater_.reset(framework.create(UpdaterInterface::kVersion, &Settings(), bridge_.get()));
  if (!updater_) throw NSExceptionZRK("The software-update library does not match this version of the program.");
}

SUUpdaterZRK::~SUUpdaterZRK() {
  // An updater held until the process ends outlives the Qt application, without which its
  // windows and network objects cannot be destroyed: the ending process takes them.
  if (!QCoreApplication::instance()) (void)updater_.release();
}

void SUUpdaterZRK::checkForUpdates() { Check(true); }

void SUUpdaterZRK::checkForUpdateInformation() { Check(false); }

void SUUpdaterZRK::Check(bool interactive) {
  updater_->SetSettings(Settings());
  updater_->Check(interactive);
}

bool SUUpdaterZRK::IsBusy() const { return updater_->Busy(); }
