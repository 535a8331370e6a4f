#pragma once
// The plug-in host: loads the shared libraries of the plug-in folder, hands each the host's
// functions by name, and keeps the methods they add to the framework's classes under their
// declaration texts ("graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, ...)"). The
// program binds the members it calls by those texts.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PluginRecords.h"
#include "RuntimeException.h"

class QLibrary;

// A plug-in member bound by its declaration text. A member that nothing provides is bound as
// missing; calling it raises RuntimeException.
class PluginMember {
public:
  PluginMember() = default;
  PluginMember(std::string declaration, const void* function)
      : declaration_(std::move(declaration)), function_(function) {}

  const std::string& Declaration() const { return declaration_; }
  bool IsMissing() const { return function_ == nullptr; }

  // The member's function, of the type its declaration implies.
  template <class Function>
  Function* Entry() const {
    if (!function_) RaiseMissing();
    return reinterpret_cast<Function*>(const_cast<void*>(function_));
  }

private:
  [[noreturn]] void RaiseMissing() const;

  std::string declaration_;
  const void* function_ = nullptr;
};

class PluginHost {
public:
  PluginHost();
  ~PluginHost();
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // The host of the running program.
  static PluginHost& Shared();

  // Loads every shared library of the folder, in name order; a missing folder, or none (an
  // empty path), loads nothing.
  void LoadFolder(const std::string& folder);
  // Loads one plug-in and runs its entry point; false when the file is no loadable plug-in.
  // Plug-ins stay loaded for the life of the process.
  bool Load(const std::string& path);

  PluginMember Lookup(const std::string& declaration) const;

  // The resolver handed to plug-ins: a host function by name, or null.
  static void* Resolve(const char* name);

private:
  // Registers the methods of a class extension as "<class>.<declaration>". Refused (0) unless
  // it comes from a plug-in being loaded that registered the interface version, and carries
  // that version itself; a declaration already provided keeps its first provider.
  int32_t RegisterClassExtension(const VemoclassDefinition* definition);

  static void RegisterPluginVersion(int32_t version);
  static double GetHostVersion();
  static int32_t RegisterClassExtensionOfLoading(const VemoclassDefinition* definition);
  static void* GraphicsContext(VemographicsStruct* graphics);
  bool AcceptsMethods(const VemoclassDefinition& definition) const;

  static PluginHost* loading_;

  std::map<std::string, const void*> members_;
  std::vector<std::unique_ptr<QLibrary>> libraries_;
  int32_t loadingVersion_ = 0;
};

// The host object a plug-in receives for a Graphics: the CoreGraphics context that draws into
// it, null when the graphics has nothing to draw into.
struct GraphicsHostObject {
  VemographicsStruct base;
  void* cgContext = nullptr;
};

// The folder "plugins" among the program's private files (beside the executable, or in
// ../lib/plumaro once installed), empty when there is none; PLUMARO_PLUGINS overrides it.
std::string PluginFolder();
// Loads the plug-ins of PluginFolder() into the shared host.
void RuntimeInitExternalClasses();
// The member of the shared host with exactly that declaration text.
PluginMember RuntimeLookupPluginEntrypoint(const std::string& declaration);
