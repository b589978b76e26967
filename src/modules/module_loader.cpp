#include "modules/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace modules {

std::string ModuleFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return KALPORE2_MODULE_DIR_FROM_BINARY;
  return (program.parent_path() / KALPORE2_MODULE_DIR_FROM_BINARY).lexically_normal().string();
}

const void* LoadTable(const std::string& name, int version) {
  static std::mutex mutex;
  static std::map<std::string, const void*> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;

  const std::string file = ModuleFolder() + "/kalpore2-" + name + ".so";
  // Kept open for the life of the process: the libraries a module pulls in (Cairo,
  // fontconfig) keep state that does not survive being unloaded.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw ModuleUnavailable("cannot load " + file + ": " + ::dlerror());
  using Entry = const void* (*)(int);
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "kalpore2_module_entry"));
  if (!entry) throw ModuleUnavailable(file + " is not a module of kalpore2");
  const void* table = entry(version);
  if (!table) throw ModuleUnavailable(file + " is from another build of kalpore2");
  loaded.emplace(name, table);
  return table;
}

}  // namespace modules
