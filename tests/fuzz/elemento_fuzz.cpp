// Fuzz target: a shell item as an Order value holds one, from bytes a backup brings, through the
// shell-item reader alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "export/elementoshell.h"
#include "support/orden_ie.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);  // its own allocation: a read past it is seen
  const std::optional<TNombresElemento> nombres = LeerElementoShell(bytes, Latin1);
  // A name is at most what its bytes hold, each byte or unit taking at most three UTF-8 bytes.
  if (nombres) Check(nombres->largo.size() <= 3 * size && nombres->corto.size() <= 3 * size);
  return 0;
}
