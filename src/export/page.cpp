// Page writer.
#include "export/page.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/path.h"

namespace {

// Turns a list of folder and link entries into the lines of an HTML bookmark page, nested by the
// entries' paths. The writer emits the header, then walks the list once with a stack of folders
// whose lists are still open: before each entry it closes those that don't hold it, then writes
// the heading or link. The footer ends the list the header opened, so the three steps must run in
// that order. Names, addresses and icons are escaped as they go in, and lines carry no line end
// until they are joined.
std::string Sangria(int nivel) { return nivel > 0 ? std::string(static_cast<std::size_t>(nivel) * 4, ' ') : std::string(); }

// True when `carpeta` is `abierta` itself or lies somewhere below it.
bool Contiene(const std::string& abierta, const std::string& carpeta) {
  if (carpeta.size() < abierta.size() || carpeta.compare(0, abierta.size(), abierta) != 0) return false;
  // A shared prefix is not enough: "Fav\AB" starts with "Fav\A", but the next byte is 'B' and not
  // a separator. `abierta` must therefore come without a trailing backslash.
  return carpeta.size() == abierta.size() || carpeta[abierta.size()] == '\\';
}

// Strict, so a folder entry never nests inside an open folder of the same path.
bool ContienePropiamente(const std::string& abierta, const std::string& carpeta) {
  return carpeta.size() > abierta.size() && Contiene(abierta, carpeta);
}

// One pass over the bytes, so the '&' of an entity just written is not escaped again. UTF-8
// sequences go through whole, since their bytes never equal an ASCII character.
std::string Escapar(const std::string& texto, bool comillas) {
  std::string r;
  r.reserve(texto.size());
  for (const char c : texto) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"':
        if (comillas) {
          r += "&quot;";
          break;
        }
        r += c;
        break;
      default: r += c;
    }
  }
  return r;
}

std::string EscaparAtributo(const std::string& texto) { return Escapar(texto, true); }
std::string EscaparTexto(const std::string& texto) { return Escapar(texto, false); }

// What the entry keeps of what IE showed, as the attributes browsers read: the earlier of its
// creation and last write as the date it was added, its last write, and the Favorites Bar. Dates
// are seconds since 1970, where both Firefox and Chrome take them: from 1 to 2^32 - 1.
std::string Atributos(const TUrlRec& e) {
  const auto valida = [](std::int64_t t) { return t >= 1 && t <= 0xFFFFFFFFLL; };
  std::string atributos;
  // With neither date valid this falls to Modificado, which the next check then drops. Created
  // 2000 and written 1000 gives 1000.
  const std::int64_t anadida = valida(e.Creado) && valida(e.Modificado) ? std::min(e.Creado, e.Modificado)
                               : valida(e.Creado)                       ? e.Creado
                                                                        : e.Modificado;
  if (valida(anadida)) atributos += " ADD_DATE=\"" + std::to_string(anadida) + "\"";
  if (valida(e.Modificado)) atributos += " LAST_MODIFIED=\"" + std::to_string(e.Modificado) + "\"";
  if (!e.IconoUri.empty()) atributos += " ICON_URI=\"" + EscaparAtributo(e.IconoUri) + "\"";
  if (!e.Icono.empty()) atributos += " ICON=\"" + EscaparAtributo(e.Icono) + "\"";
  if (e.Barra) atributos += " PERSONAL_TOOLBAR_FOLDER=\"true\"";
  return atributos;
}

// Keeps a reference to the page data and pointers into the list, so both must outlive it
// unchanged.
class EscritorPagina {
 public:
  explicit EscritorPagina(const DatosPagina& datos) : datos_(datos) {}

  void EscribirCabecera() {
    lineas_.push_back("FAVORITOS EXPORTADOS " + datos_.fecha);
    lineas_.emplace_back();
    lineas_.push_back("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + datos_.juegoCaracteres + "\">");
    lineas_.emplace_back("<TITLE>Favoritos exportados (Quelmaro)</TITLE>");
    lineas_.emplace_back("<H1></H1>");
    lineas_.emplace_back();
    lineas_.emplace_back("<DL><P>");
  }

  // Closes exactly the lists that are open and do not hold the next entry, so a folder whose
  // parent has no heading (a system folder) neither closes the header's list nor lands elsewhere.
  void EscribirElementos(const TListaUrl& lista) {
    for (const TUrlRec& e : lista) {
      if (e.EsCarpeta()) {
        CerrarHasta([&](const TUrlRec& abierta) { return ContienePropiamente(abierta.Carpeta, e.Carpeta); });
        EscribirCarpeta(e);
        abiertas_.push_back(&e);
      } else {
        // A link's Carpeta is the folder it lies in, so equality counts here. A closed list is not
        // reopened: a folder's entry has to come before its contents, and these must stay
        // together.
        CerrarHasta([&](const TUrlRec& abierta) { return Contiene(abierta.Carpeta, e.Carpeta); });
        EscribirEnlace(e);
      }
    }
    CerrarHasta([](const TUrlRec&) { return false; });
  }

  void EscribirPie() {
    lineas_.emplace_back("<br><br><br>");
    lineas_.push_back("Por <a href=\"" + EscaparAtributo(datos_.direccionWeb) + "\">Quelmaro</a>");
    lineas_.emplace_back("</DL><P>");
  }

  std::vector<std::string> Lineas() && { return std::move(lineas_); }

 private:
  void EscribirEnlace(const TUrlRec& e) {
    // Leaves out the last byte of Nombre; when it is empty, size() - 1 wraps to npos and the text
    // is empty.
    const std::string texto = e.Nombre.substr(0, e.Nombre.size() - 1);
    lineas_.push_back(Sangria(e.Nivel) + "<DT><A HREF=\"" + EscaparAtributo(e.Url) + "\"" + Atributos(e) + ">" + EscaparTexto(texto) +
                      "</A><BR>");
  }

  void EscribirCarpeta(const TUrlRec& e) {
    const std::string titulo = LastName(e.Carpeta);
    lineas_.emplace_back();
    lineas_.push_back(Sangria(e.Nivel) + "<DT><H3" + Atributos(e) + ">" + EscaparTexto(titulo) + "</H3>");
    lineas_.push_back(Sangria(e.Nivel) + "<DL><P>");
  }

  void CerrarCarpeta(int nivel) {
    lineas_.push_back(Sangria(nivel) + "</DL><P>");
    lineas_.emplace_back();
  }

  // Works from the innermost folder outwards and stops at the first one kept. With "A" and "A\B"
  // open, a link in "A" closes only "A\B"; one in "C" closes both.
  template <typename Sigue>
  void CerrarHasta(Sigue sigueAbierta) {
    while (!abiertas_.empty() && !sigueAbierta(*abiertas_.back())) {
      CerrarCarpeta(abiertas_.back()->Nivel);
      abiertas_.pop_back();
    }
  }

  const DatosPagina& datos_;
  std::vector<std::string> lineas_;
  std::vector<const TUrlRec*> abiertas_;  // folders whose list is open, outermost first
};

}  // namespace

std::vector<std::string> ConstruirPagina(const TListaUrl& lista, const DatosPagina& datos) {
  EscritorPagina escritor(datos);
  escritor.EscribirCabecera();
  escritor.EscribirElementos(lista);
  escritor.EscribirPie();
  return std::move(escritor).Lineas();
}

std::string UnirLineas(const std::vector<std::string>& lineas) {
  std::size_t total = 0;
  // Two more for each line's CR LF, so the text is allocated once.
  for (const std::string& l : lineas) total += l.size() + 2;
  std::string texto;
  texto.reserve(total);
  for (const std::string& l : lineas) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

// Code pages whose web name isn't built from their number are listed; 1252 falls through to
// "windows-1252".
std::string NombreJuegoCaracteres(unsigned paginaCodigos) {
  switch (paginaCodigos) {
    case 932: return "shift_jis";
    case 936: return "gbk";
    case 949: return "euc-kr";
    case 950: return "big5";
    case 65001: return "utf-8";
    default: return "windows-" + std::to_string(paginaCodigos);  // 874 and 1250 to 1258
  }
}
