// The usage.
#include "ui/Uso.h"

#include <iterator>
#include <vector>

#include "export/textos.h"
#include "platform/console.h"
#include "platform/dialogs.h"
#include "ui/Textos.h"

// To the console or the script that started the program; started from Explorer, a shortcut or
// the Run box there is neither, and a box says it instead (never where nobody could see it and
// press it, as under a deployment tool's service). A wrong usage says first what was wrong.
void EscribirUso(const std::string& motivo) {
  std::vector<std::string> lineas;
  if (!motivo.empty()) lineas.push_back(motivo);
  lineas.insert(lineas.end(), std::begin(kUso), std::end(kUso));
  const StandardStream flujo = motivo.empty() ? StandardStream::Output : StandardStream::Error;
  if (CanWrite(flujo)) {
    for (const std::string& linea : lineas) WriteLine(flujo, linea);
    return;
  }
  std::string texto;
  for (const std::string& linea : lineas) texto += (texto.empty() ? "" : "\n") + linea;
  if (DesktopIsInteractive()) ShowMessageBox(nullptr, kTitulo, texto, !motivo.empty());
}

