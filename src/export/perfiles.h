// Every profile at once, for an administrator who moves a whole office: this machine's, or those of
// a folder of profiles (an old disk's Users or Documents and Settings, Windows.old\Users, a
// server's copy of profiles), each exported to a page of its own in one folder, with a report.
#ifndef QUELMARO_EXPORT_PERFILES_H
#define QUELMARO_EXPORT_PERFILES_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export/ilegible.h"
#include "export/progreso.h"

// The report's file, in the pages' folder.
inline constexpr char kFicheroInforme[] = "perfiles.csv";

struct TPerfilEncontrado {
  std::string carpeta;             // its \\?\ form
  std::optional<std::string> sid;  // where this machine's ProfileList lists it: its paths are this machine's
};

// This machine's profiles as ProfileList lists them, whose folder exists: the system's own accounts
// (S-1-5-18, -19, -20), temporary profiles and backups of an entry left out. By folder.
std::vector<TPerfilEncontrado> PerfilesDelEquipo();

// The profiles of the folder `raiz`: each sub-folder holding an NTUSER.DAT, but for the folders
// that are no one's (Default, Default User, Public, All Users). By name.
std::vector<TPerfilEncontrado> PerfilesEn(const std::string& raiz);

enum class TResultadoPerfil {
  Exportado,             // whole
  ExportadoIncompleto,   // without what could not be read: a favorite, a folder, its order
  SinAccesos,            // its Favorites hold no shortcut at all: no page, and no failure
  SinFavoritos,          // no Favorites folder where its registry, or its folder, says
  Ilegible,              // its Favorites folder can't be read
  NombreIncorrecto,      // its page can't be created
  FalloEscritura,        // its page could not be written whole
};

// One profile's line of the report; paths as a user reads them.
struct TInformePerfil {
  std::string perfil, sid;
  std::string favoritos;       // where its Favorites were found
  std::string favoritosSegun;  // and by what: its registry's value, or its folder
  std::string pagina;          // where one was saved
  std::size_t escritos = 0;    // favorites on its page
  std::vector<TIlegible> ilegibles;
  std::string orden;           // where its order came from, or why there was none
  TResultadoPerfil resultado = TResultadoPerfil::Exportado;
  std::string detalle;         // why, where it is no plain success
};

// Follows a run as each profile ends.
class IInformePerfiles {
 public:
  virtual ~IInformePerfiles() = default;
  // The `n`-th of `total`, counted from 1.
  virtual void Perfil(std::size_t n, std::size_t total, const TInformePerfil& informe) = 0;
};

// Exports each of `perfiles` to `destino` (made where it is missing) as "<profile folder's
// name>.html", a distinguishing " (2)", " (3)"… where two names clash; one profile's failure is
// its own, and every other is exported. With `conservar`, each in its own order. The report,
// rewritten as each profile ends, in `destino`\perfiles.csv. Throws what a single export throws
// for what no profile can get past (no memory).
std::vector<TInformePerfil> ExportarPerfiles(const std::vector<TPerfilEncontrado>& perfiles, const std::string& destino,
                                             bool conservar, IInformePerfiles& informe, IEtapas& etapas);

// The report as a spreadsheet reads it: UTF-8 with its mark, ";" between columns (as Excel reads
// a CSV file on a Spanish Windows, and Import-Csv with -Delimiter ';'), CR LF, a header row, every
// field quoted where it needs to be; a field that a spreadsheet would take for a formula starts
// with an apostrophe.
std::string InformeCsv(const std::vector<TInformePerfil>& informes);

#endif
