/*
 * Loads plug-in libraries and gathers the functions they offer in one map, from which members are
 * later bound by text. Load runs a library's entry point with Resolve, through which the plug-in
 * fetches host functions by name and calls them back. Those callbacks take no host argument, so
 * the static loading_ tells them which host to act on. A plug-in must register its interface
 * version before its class extensions, or they are refused. A lookup sees only what was registered
 * before it, so the folder has to be loaded first.
 */
#include "PluginHost.h"

#include <QDir>
#include <QLibrary>
#include <cstring>

#include "PrivateFiles.h"

namespace {

constexpr double kHostVersion = 1.0;
// A class record claiming more methods than this is taken as garbage.
constexpr VemoWord kMaxMethods = 4096;

}  // namespace

void PluginMember::RaiseMissing() const {
  throw RuntimeException("The plug-in member \"" + declaration_ +
                         "\" is not available: no loaded plug-in provides it.");
}

// Set only around a plug-in's entry point; with it null, a version registration is ignored and a
// class registration returns 0.
PluginHost* PluginHost::loading_ = nullptr;

PluginHost::PluginHost() = default;
PluginHost::~PluginHost() = default;

PluginHost& PluginHost::Shared() {
  static PluginHost host;
  return host;
}

void PluginHost::LoadFolder(const std::string& folder) {
  if (folder.empty()) return;
  const QDir dir(QString::fromStdString(folder));
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name))
    if (QLibrary::isLibrary(file.fileName())) Load(file.absoluteFilePath().toStdString());
}

bool PluginHost::Load(const std::string& path) {
  auto library = std::make_unique<QLibrary>(QString::fromStdString(path));
  if (!library->load()) return false;
  auto main = reinterpret_cast<VemoPluginMainFunction>(library->resolve("VemoPluginMain"));
  if (!main) {
    library->unload();
    return false;
  }
  loading_ = this;
  // Cleared for each library, so a plug-in that registers no version cannot pass on the one its
  // predecessor left here.
  loadingVersion_ = 0;
  main(&PluginHost::Resolve);
  loading_ = nullptr;
  // members_ holds bare addresses inside the library, so it has to stay loaded while they can be
  // called.
  libraries_.push_back(std::move(library));
  return true;
}

bool PluginHost::AcceptsMethods(const VemoclassDefinition& definition) const {
  if (loadingVersion_ != VEMO_PLUGIN_INTERFACE_VERSION || definition.version != VEMO_PLUGIN_INTERFACE_VERSION) return false;
  if (!definition.className || definition.methodCount > kMaxMethods) return false;
  // A null method table is accepted only with a count of 0, when the registering loop never reads
  // it.
  return definition.methods || definition.methodCount == 0;
}

int32_t PluginHost::RegisterClassExtension(const VemoclassDefinition* definition) {
  if (!definition || !AcceptsMethods(*definition)) return 0;
  const std::string className = definition->className;
  for (VemoWord i = 0; i < definition->methodCount; ++i) {
    const VemoMethodDefinition& method = definition->methods[i];
    // An entry without function or declaration is skipped and the rest still count. Class
    // "graphics" with declaration "Draw(x)" gives the key "graphics.Draw(x)", which Lookup must be
    // given character for character.
    if (method.function && method.declaration)
      members_.try_emplace(className + "." + method.declaration, method.function);
  }
  return 1;
}

PluginMember PluginHost::Lookup(const std::string& declaration) const {
  const auto found = members_.find(declaration);
  return PluginMember(declaration, found == members_.end() ? nullptr : found->second);
}

void PluginHost::RegisterPluginVersion(int32_t version) {
  if (loading_) loading_->loadingVersion_ = version;
}

double PluginHost::GetHostVersion() { return kHostVersion; }

int32_t PluginHost::RegisterClassExtensionOfLoading(const VemoclassDefinition* definition) {
  return loading_ ? loading_->RegisterClassExtension(definition) : 0;
}

void* PluginHost::GraphicsContext(VemographicsStruct* graphics) {
  // The cast relies on base being the first member of GraphicsHostObject, so both share one
  // address.
  return graphics ? reinterpret_cast<GraphicsHostObject*>(graphics)->cgContext : nullptr;
}

void* PluginHost::Resolve(const char* name) {
  if (!name) return nullptr;
  struct HostFunction {
    const char* name;
    void* function;
  };
  static const HostFunction functions[] = {
      {"RegisterPluginVersion", reinterpret_cast<void*>(&PluginHost::RegisterPluginVersion)},
      {"VemoGetYvqVersion", reinterpret_cast<void*>(&PluginHost::GetHostVersion)},
      {"PluginRegisterClassExtension", reinterpret_cast<void*>(&PluginHost::RegisterClassExtensionOfLoading)},
      {"VemoGraphicsDC", reinterpret_cast<void*>(&PluginHost::GraphicsContext)},
      {"VemoGraphicsCGContext", reinterpret_cast<void*>(&PluginHost::GraphicsContext)},
  };
  for (const HostFunction& f : functions)
    if (std::strcmp(f.name, name) == 0) return f.function;
  return nullptr;
}

std::string PluginFolder() {
  const QByteArray overridden = qgetenv("PLUMARO_PLUGINS");
  if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden).toStdString();
  return FindPrivateFile("plugins");
}

void RuntimeInitExternalClasses() { PluginHost::Shared().LoadFolder(PluginFolder()); }

PluginMember RuntimeLookupPluginEntrypoint(const std::string& declaration) {
  return PluginHost::Shared().Lookup(declaration);
}
