// The entry of the elevation module: the library's functions behind a table of plain
// function pointers, on wire bytes.
#include "elevation/elevation_module.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/module_entry.h"

namespace elevation {

namespace {

// A failure to `sink`, as a ModuleFailure's bytes. With no memory even for that, the
// caller is left without a reason.
void Report(modules::WireSink sink, ElevationFault fault, const char* message) noexcept {
  try {
    sink.take(sink.context, modules::Written(ModuleFailure{fault, message}).Bytes());
  } catch (...) {
  }
}

// Runs `call`, which gives what the module answers. Any failure goes to `sink`, with
// `fault` unless it is an ElevationError, and the answer is then `failed`: no exception
// leaves the module.
template <typename Call, typename Answer>
Answer Guarded(modules::WireSink sink, ElevationFault fault, Answer failed, Call call) noexcept {
  try {
    return call();
  } catch (const ElevationError& error) {
    Report(sink, error.Fault(), error.what());
  } catch (const std::exception& error) {
    Report(sink, fault, error.what());
  } catch (...) {
    Report(sink, fault, "unknown failure");
  }
  return failed;
}

std::runtime_error Unreadable() {
  return std::runtime_error("the program and the elevation module do not agree");
}

ElevationRasters* Open(modules::WireBytes pathBytes, modules::WireSink failure) {
  return Guarded(failure, ElevationFault::kCannotOpen, static_cast<ElevationRasters*>(nullptr),
                 [&] {
                   std::vector<std::string> paths;
                   if (!modules::ReadBack(pathBytes, paths)) throw Unreadable();
                   return new ElevationRasters(paths);
                 });
}

void Close(ElevationRasters* rasters) {
  delete rasters;
}

bool Extract(const ElevationRasters& rasters, modules::WireBytes requestBytes,
             modules::WireSink profile, modules::WireSink failure) {
  return Guarded(failure, ElevationFault::kReadFailed, false, [&] {
    ProfileRequest request;
    if (!modules::ReadBack(requestBytes, request)) throw Unreadable();
    profile.take(profile.context, modules::Written(ExtractProfile(rasters, request)).Bytes());
    return true;
  });
}

constexpr ElevationModule kModule{Open, Close, Extract};

}  // namespace

}  // namespace elevation

KALPORE2_MODULE_ENTRY(elevation::ElevationModule, elevation::kModule)
