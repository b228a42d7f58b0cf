// Page writer.
#include "export/pagina.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/path.h"

namespace {

// True when `carpeta` is `abierta` itself or lies somewhere below it.
bool Contiene(const std::string& abierta, const std::string& carpeta) {
  if (carpeta.size() < abierta.size() || carpeta.compare(0, abierta.size(), abierta) != 0) return false;
  return carpeta.size() == abierta.size() || carpeta[abierta.size()] == '\\';
}

bool ContienePropiamente(const std::string& abierta, const std::string& carpeta) {
  return carpeta.size() > abierta.size() && Contiene(abierta, carpeta);
}

// Appends `texto` to `linea` with the characters HTML gives a meaning escaped.
void AnadirEscapado(std::string& linea, std::string_view texto, bool comillas) {
  for (const char c : texto) {
    switch (c) {
      case '&': linea += "&amp;"; break;
      case '<': linea += "&lt;"; break;
      case '>': linea += "&gt;"; break;
      case '"':
        if (comillas) {
          linea += "&quot;";
          break;
        }
        linea += c;
        break;
      default: linea += c;
    }
  }
}

std::string EscaparAtributo(const std::string& texto) {
  std::string r;
  AnadirEscapado(r, texto, true);
  return r;
}

void AnadirAtributo(std::string& linea, std::string_view nombre, std::string_view valor) {
  linea.append(1, ' ').append(nombre).append("=\"");
  AnadirEscapado(linea, valor, true);
  linea += '"';
}

void AnadirAtributo(std::string& linea, std::string_view nombre, std::int64_t valor) {
  char cifras[24];
  const std::to_chars_result fin = std::to_chars(std::begin(cifras), std::end(cifras), valor);
  linea.append(1, ' ').append(nombre).append("=\"").append(cifras, fin.ptr).append(1, '"');
}

// What the entry keeps of what IE showed, as the attributes browsers read: the earlier of its
// creation and last write as the date it was added, its last write, and the Favorites Bar. Dates
// are seconds since 1970, where both Firefox and Chrome take them: from 1 to 2^32 - 1.
void AnadirAtributos(std::string& linea, const TUrlRec& e) {
  const auto valida = [](std::int64_t t) { return t >= 1 && t <= 0xFFFFFFFFLL; };
  const std::int64_t anadida = valida(e.Creado) && valida(e.Modificado) ? std::min(e.Creado, e.Modificado)
                               : valida(e.Creado)                       ? e.Creado
                                                                        : e.Modificado;
  if (valida(anadida)) AnadirAtributo(linea, "ADD_DATE", anadida);
  if (valida(e.Modificado)) AnadirAtributo(linea, "LAST_MODIFIED", e.Modificado);
  if (!e.IconoUri.empty()) AnadirAtributo(linea, "ICON_URI", e.IconoUri);
  if (!e.Icono.empty()) AnadirAtributo(linea, "ICON", e.Icono);
  if (e.Barra) linea += " PERSONAL_TOOLBAR_FOLDER=\"true\"";
}

// The page is written straight into one text, each line ended as it is written: a page holds a
// line for every favorite.
class TEscritorPagina {
 public:
  TEscritorPagina(const TDatosPagina& datos, std::string& texto) : datos_(datos), texto_(texto) {}

  void EscribirCabecera() {
    Linea("FAVORITOS EXPORTADOS " + datos_.fecha);
    Linea("");
    Linea("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + datos_.juegoCaracteres + "\">");
    Linea("<TITLE>Favoritos exportados (Quelmaro)</TITLE>");
    Linea("<H1></H1>");
    Linea("");
    Linea("<DL><P>");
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
        CerrarHasta([&](const TUrlRec& abierta) { return Contiene(abierta.Carpeta, e.Carpeta); });
        EscribirEnlace(e);
      }
    }
    CerrarHasta([](const TUrlRec&) { return false; });
  }

  void EscribirPie() {
    Linea("<br><br><br>");
    Linea("Por <a href=\"" + EscaparAtributo(datos_.direccionWeb) + "\">Quelmaro</a>");
    Linea("</DL><P>");
  }

 private:
  void Linea(std::string_view linea) { texto_.append(linea).append("\r\n"); }
  void Sangria(int nivel) {
    if (nivel > 0) texto_.append(static_cast<std::size_t>(nivel) * 4, ' ');
  }

  void EscribirEnlace(const TUrlRec& e) {
    Sangria(e.Nivel);
    texto_ += "<DT><A HREF=\"";
    AnadirEscapado(texto_, e.Url, true);
    texto_ += '"';
    AnadirAtributos(texto_, e);
    texto_ += '>';
    AnadirEscapado(texto_, e.NombreMostrado(), false);
    Linea("</A><BR>");
  }

  void EscribirCarpeta(const TUrlRec& e) {
    Linea("");
    Sangria(e.Nivel);
    texto_ += "<DT><H3";
    AnadirAtributos(texto_, e);
    texto_ += '>';
    AnadirEscapado(texto_, LastName(e.Carpeta), false);
    Linea("</H3>");
    Sangria(e.Nivel);
    Linea("<DL><P>");
  }

  void CerrarCarpeta(int nivel) {
    Sangria(nivel);
    Linea("</DL><P>");
    Linea("");
  }

  template <typename Sigue>
  void CerrarHasta(Sigue sigueAbierta) {
    while (!abiertas_.empty() && !sigueAbierta(*abiertas_.back())) {
      CerrarCarpeta(abiertas_.back()->Nivel);
      abiertas_.pop_back();
    }
  }

  const TDatosPagina& datos_;
  std::string& texto_;
  std::vector<const TUrlRec*> abiertas_;  // folders whose list is open, outermost first
};

}  // namespace

std::string EscribirPagina(const TListaUrl& lista, const TDatosPagina& datos) {
  // Room for it all at once: what each entry brings, and its line's markup, indent and dates.
  std::size_t cabida = 1024;
  for (const TUrlRec& e : lista) {
    cabida += e.Url.size() + e.Nombre.size() + e.IconoUri.size() + e.Icono.size() + 160 +
              (e.EsCarpeta() ? e.Carpeta.size() + 2 * static_cast<std::size_t>(std::max(e.Nivel, 0)) * 4 : 0);
  }
  std::string texto;
  texto.reserve(cabida);
  TEscritorPagina escritor(datos, texto);
  escritor.EscribirCabecera();
  escritor.EscribirElementos(lista);
  escritor.EscribirPie();
  return texto;
}

std::vector<std::string> ConstruirPagina(const TListaUrl& lista, const TDatosPagina& datos) {
  const std::string texto = EscribirPagina(lista, datos);
  std::vector<std::string> lineas;
  for (std::size_t at = 0; at < texto.size();) {
    const std::size_t fin = texto.find("\r\n", at);
    lineas.push_back(texto.substr(at, fin - at));
    at = fin + 2;
  }
  return lineas;
}

std::string UnirLineas(const std::vector<std::string>& lineas) {
  std::size_t total = 0;
  for (const std::string& l : lineas) total += l.size() + 2;
  std::string texto;
  texto.reserve(total);
  for (const std::string& l : lineas) {
    texto += l;
    texto += "\r\n";
  }
  return texto;
}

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
