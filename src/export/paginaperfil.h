// Each profile's page in the pages' folder: named after the profile's folder, told apart where two
// names clash.
#ifndef QUELMARO_EXPORT_PAGINAPERFIL_H
#define QUELMARO_EXPORT_PAGINAPERFIL_H

#include <string>
#include <vector>

class TNombresPaginas {
 public:
  // The profile folder's name as a file's, unused yet in this run: what Windows refuses in a name
  // becomes a space, a trailing dot or space goes, a device's name gets "perfil " before it, and a
  // clash (as the file system compares names) gets " (2)", " (3)"…
  std::string Para(const std::string& carpeta);

 private:
  std::vector<std::u16string> usados_;
};

#endif
