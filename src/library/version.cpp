#include "kalpore2/version.h"

namespace kalpore2 {

const char* LibraryVersion() {
  return kVersion;
}

}  // namespace kalpore2
