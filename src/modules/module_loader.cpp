#include "modules/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace modules {

namespace {

// `path` with its "." and ".." parts resolved as written, as lexically_normal does. The
// paths are taken apart by hand rather than through std::filesystem, which would bring
// the C++ file streams and locales (400 KB of code) into the calculator's program.
std::string Normal(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (path.front() != '/') {
        parts.push_back(part);  // a relative path may begin above its start
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal = path.front() == '/' ? "/" : "";
  for (const std::string& part : parts)
    normal += (normal.empty() || normal == "/" ? "" : "/") + part;
  return normal.empty() ? "." : normal;
}

}  // namespace

std::string ModuleFolder() {
  char program[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof program)
    return KALPORE2_MODULE_DIR_FROM_BINARY;
  const std::string path(program, static_cast<std::size_t>(length));
  return Normal(path.substr(0, path.rfind('/') + 1) + KALPORE2_MODULE_DIR_FROM_BINARY);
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
