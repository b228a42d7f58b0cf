// Times the export without a window against its floor: the same folder enumeration plus one
// open, read and close of every shortcut, with no parsing and no page; and the export that keeps
// what IE showed, without its icons' streams and with them, whose reads it times apart. With
// --perfiles, every profile of a folder of profiles at once against one export of as many
// favorites, both keeping what IE showed, icons' streams included. With --colmenas, each crafted
// hive (lists, values and segments that name one cell again and again, variables that explode) as
// a profile's registry, its time and the memory it took. With --diarios, one hive and the logs
// beside it, read as a profile's is (one not closed cleanly brought up to date from them), its time
// and the memory it took. Prints its figures.
//   favorites_bench.exe ROOT OUTPUT [ROUNDS]
//   favorites_bench.exe --perfiles PROFILES PAGES ONE_ROOT ONE_OUTPUT [ROUNDS]
//   favorites_bench.exe --colmenas HIVES
//   favorites_bench.exe --diarios HIVES NAME
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/perfil.h"
#include "export/perfiles.h"
#include "export/registrousuario.h"
#include "platform/privatefolder.h"
#include "export/textos.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

// The export's window without a screen, as a script's run has it, noting when each step ends.
class TimedExport final : public TConsolaExportacion {
 public:
  explicit TimedExport(std::string output) : TConsolaExportacion(std::move(output)), start_(Now()) {}
  void Terminada(TEtapa etapa) override { ended_[static_cast<int>(etapa)] = Now(); }

  double Total() const { return ended_[static_cast<int>(TEtapa::Guardado)] - start_; }
  // The time from the start, or the end of the step before, to the end of `etapa`.
  double Step(TEtapa etapa) const {
    const int i = static_cast<int>(etapa);
    return ended_[i] - (i == 0 ? start_ : ended_[i - 1]);
  }
  // The share of the whole that went from the end of `from` to the end of `to`, in percent.
  double Share(TEtapa from, TEtapa to) const {
    return 100.0 * (ended_[static_cast<int>(to)] - ended_[static_cast<int>(from)]) / Total();
  }

 private:
  double start_;
  double ended_[4] = {};
};

// The choice on, its icons' streams left aside: what the choice costs besides them.
class SinFlujos : public IFavicons {
 public:
  std::optional<std::string> Leer(const std::string&, const IniFile&) const override { return std::nullopt; }
};

std::size_t ReadEveryShortcut(const std::string& folder, std::vector<char>& buffer) {
  std::size_t count = 0;
  FolderSearch search(folder);
  for (FolderItem item; search.Next(item);) {
    if (item.name == "." || item.name == "..") continue;
    const std::string path = folder + "\\" + item.name;
    if (item.attributes & kAttributeDirectory) {
      count += ReadEveryShortcut(path, buffer);
    } else if (item.name.size() > 4 && lstrcmpiA(item.name.c_str() + item.name.size() - 4, ".url") == 0) {
      HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      DWORD read = 0;
      ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr);
      CloseHandle(file);
      ++count;
    }
  }
  return count;
}

// The folders of the tree, listed as the floor lists them, and nothing opened: the listing's cost.
std::size_t ListEveryFolder(const std::string& folder, std::vector<std::string>& folders) {
  std::size_t count = 0;
  folders.push_back(folder);
  FolderSearch search(folder);
  for (FolderItem item; search.Next(item);) {
    if (item.name == "." || item.name == "..") continue;
    if (item.attributes & kAttributeDirectory) count += ListEveryFolder(folder + "\\" + item.name, folders);
    ++count;
  }
  return count;
}

// The page the last round saved, to count what the export found.
std::string ReadPage(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Every profile at once against one export of as many favorites, medians of `rounds` alternating.
int Perfiles(const std::string& perfiles, const std::string& paginas, const std::string& una, const std::string& pagina,
             int rounds) {
  class Callado final : public IInformePerfiles {
   public:
    void Perfil(std::size_t, std::size_t, const TInformePerfil&) override {}
  } callado;
  std::vector<double> todos, uno, ratio, colmenas;
  std::size_t cuantos = 0, escritos = 0;
  TOpciones opciones;
  opciones.carpeta = una;
  opciones.conservar = true;  // each shortcut's icon read from its stream, as every profile's are
  for (int round = -1; round < rounds; ++round) {  // the first warms the caches, and counts for nothing
    IEtapas etapas;
    // All that /perfiles does: its pages' folder checked, every profile's folder known, and each exported.
    const auto todos_los_perfiles = [&]() -> bool {
      PrivateFolder carpeta;
      if (carpeta.Open(paginas, false).refusal != FolderRefusal::None) return false;
      const std::vector<TPerfilEncontrado> encontrados = PerfilesEn(perfiles);
      const TPerfilesConocidos conocidos(encontrados, false);
      TOpcionesPerfiles de_perfiles;
      de_perfiles.conservar = true;
      de_perfiles.contexto = TContextoPerfiles{false, ExtendedPath(perfiles), &conocidos};
      const std::vector<TInformePerfil> informes = ExportarPerfiles(encontrados, carpeta, de_perfiles, callado, etapas);
      cuantos = informes.size();
      escritos = 0;
      for (const TInformePerfil& i : informes) escritos += i.escritos;
      return true;
    };
    const auto una_exportacion = [&] {
      TConsolaExportacion ventana(pagina);
      return Exportar(ventana, opciones) == TResultadoExportacion::Guardada;
    };
    // Each goes first in every other round, so that what the first leaves the second (a warm or a
    // cold cache, the processor's clock) falls on both alike.
    double todos_ms = 0, uno_ms = 0;
    for (int turno = 0; turno < 2; ++turno) {
      const bool perfiles_ahora = (turno == 0) == (round % 2 == 0);
      const double start = Now();
      if (!(perfiles_ahora ? todos_los_perfiles() : una_exportacion())) return 1;
      (perfiles_ahora ? todos_ms : uno_ms) = Now() - start;
    }
    const std::vector<TPerfilEncontrado> encontrados = PerfilesEn(perfiles);
    // What reading every profile's registry costs of it.
    const double start = Now();
    for (const TPerfilEncontrado& perfil : encontrados) AbrirRegistroPerfil(perfil.carpeta, perfil.sid);
    const double colmenas_ms = Now() - start;
    if (round < 0) continue;
    todos.push_back(todos_ms);
    uno.push_back(uno_ms);
    ratio.push_back(todos_ms / uno_ms);
    colmenas.push_back(colmenas_ms);
  }
  const std::size_t una_cuenta = Count(ReadPage(pagina), "<DT><A HREF=");
  std::printf("profiles=%zu profile_shortcuts=%zu one_export_shortcuts=%zu rounds=%d profiles_ms=%.1f one_export_ms=%.1f "
              "ratio=%.3f hives_ms=%.1f\n",
              cuantos, escritos, una_cuenta, rounds, Median(todos), Median(uno), Median(ratio), Median(colmenas));
  // Each round's pair, the profiles' first, so that a reader sees how much the machine wandered.
  std::printf("rounds:");
  for (std::size_t i = 0; i < todos.size(); ++i) std::printf(" %.0f/%.0f", todos[i], uno[i]);
  std::printf("\n");
  return escritos == una_cuenta ? 0 : 1;
}

// Hives a user could craft to make a reader's work explode, and variables that explode: each
// profile's registry read and its Favorites found, timed, with the process's peak working set after
// it (in a process of its own, whose peak only grows).
int Colmenas(const std::string& carpeta) {
  const auto peak_mb = [] {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
  };
  const std::string perfil = carpeta + "\\perfil";
  CreateFolders(perfil);
  int status = 0;
  for (const char* nombre : {"ie.dat", "listas-repetidas.dat", "valores-repetidos.dat", "datos-repetidos.dat", "cuenta-corta.dat",
                             "perfil-explosivo.dat"}) {
    CopyFileW(LongPath(carpeta + "\\" + nombre).c_str(), LongPath(perfil + "\\NTUSER.DAT").c_str(), FALSE);
    WIN32_FILE_ATTRIBUTE_DATA datos{};
    GetFileAttributesExW(LongPath(perfil + "\\NTUSER.DAT").c_str(), GetFileExInfoStandard, &datos);
    const double start = Now();
    const TRegistroPerfil registro = AbrirRegistroPerfil(perfil);
    const TFavoritosPerfil favoritos = UbicarFavoritos(perfil, registro, kCarpetaDada);
    for (const char* clave : {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Favorites", "Software"}) {
      if (registro.claves) registro.claves->Valor(clave, "Order");
    }
    const double ms = Now() - start;
    if (registro.origen != TOrigenRegistro::Colmena) status = 1;
    std::printf("hive=%s bytes=%lu read_ms=%.1f peak_working_set_mb=%.1f passed_over=%zu\n", nombre, datos.nFileSizeLow, ms, peak_mb(),
                favoritos.pasados.size());
  }
  return status;
}

// The hive `nombre` of `carpeta` and its logs, copied as a profile's NTUSER.DAT and its logs, read
// five times as a profile's is and a value looked for: the median time, with the process's peak
// working set after it (in a process of its own, so that the hive alone and the hive with its logs
// are each measured from nothing).
int Diarios(const std::string& carpeta, const std::string& nombre) {
  const std::string perfil = carpeta + "\\" + nombre + ".perfil";
  CreateFolders(perfil);
  unsigned long long bytes = 0, diarios = 0;
  for (const std::string extension : {"", ".LOG1", ".LOG2", ".LOG"}) {
    const std::string hacia = perfil + "\\NTUSER.DAT" + extension;
    DeleteFileW(LongPath(hacia).c_str());
    if (!CopyFileW(LongPath(carpeta + "\\" + nombre + extension).c_str(), LongPath(hacia).c_str(), FALSE)) continue;
    WIN32_FILE_ATTRIBUTE_DATA datos{};
    GetFileAttributesExW(LongPath(hacia).c_str(), GetFileExInfoStandard, &datos);
    (extension.empty() ? bytes : diarios) += datos.nFileSizeLow;
  }
  std::vector<double> ms;
  TPuestaAlDia hecho;
  bool hallado = false;
  for (int round = 0; round < 5; ++round) {
    const double start = Now();
    const TRegistroColmena colmena(perfil + "\\NTUSER.DAT");
    hallado = colmena.Valor(kClaveCarpetasUsuario, kValorFavoritos).has_value();
    ms.push_back(Now() - start);
    hecho = colmena.Lectura().diarios;
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("hive=%s bytes=%llu log_bytes=%llu brought_up_to_date=%s entries=%zu value_from_logs=%s read_ms=%.2f "
              "peak_working_set_mb=%.1f\n",
              nombre.c_str(), bytes, diarios, hecho.estado == TEstadoDiarios::AlDia ? "yes" : "no", hecho.entradas, hallado ? "yes" : "no",
              Median(ms), static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
  return bytes != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--colmenas") return Colmenas(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--diarios") return Diarios(argv[2], argv[3]);
  if (argc >= 6 && std::string(argv[1]) == "--perfiles") return Perfiles(argv[2], argv[3], argv[4], argv[5], argc > 6 ? std::atoi(argv[6]) : 5);
  if (argc < 3) {
    std::fprintf(stderr, "usage: favorites_bench ROOT OUTPUT [ROUNDS]\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::string output = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;

  // The export reads its root from the registry, as the program does: a key of the bench's own.
  HKEY sandbox = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QuelmaroBench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sandbox, nullptr);
  HKEY folders = nullptr;
  RegCreateKeyExA(sandbox, kClaveCarpetas, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr);
  RegSetValueExA(folders, kValorFavoritos, 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                 static_cast<DWORD>(root.size() + 1));
  RegCloseKey(folders);
  RegOverridePredefKey(HKEY_CURRENT_USER, sandbox);

  std::vector<char> buffer(1 << 16);
  std::vector<double> a, b, sort_page, save, kept, streams, listing, identity, walk, sort, build;
  std::size_t floor_count = 0;
  const SinFlujos sin_flujos;
  TOpciones con_flujos;
  con_flujos.conservar = true;
  TOpciones conservar = con_flujos;
  conservar.favicons = &sin_flujos;
  // The working set's peak only grows: the plain export's is read before the first kept one.
  const auto peak_mb = [] {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
  };
  double plain_peak_mb = 0;
  std::size_t plain_page_bytes = 0;
  std::vector<double> ratio, kept_ratio;
  const auto floor = [&] {
    const double start = Now();
    floor_count = ReadEveryShortcut(root, buffer);
    return Now() - start;
  };
  for (int round = 0; round < rounds; ++round) {
    // The export and its floor side by side, each after the other: whatever one leaves warm or
    // cold for the next falls on both alike, and each round's ratio is its own. The round's first
    // export only sets the floor up so.
    TimedExport warm(output);
    if (Exportar(warm) != TResultadoExportacion::Guardada) return 1;
    const double floor_ms = floor();
    TimedExport run(output);
    if (Exportar(run) != TResultadoExportacion::Guardada) return 1;
    if (round == 0) plain_peak_mb = peak_mb(), plain_page_bytes = ReadPage(output).size();
    TimedExport kept_run(output);
    if (Exportar(kept_run, conservar) != TResultadoExportacion::Guardada) return 1;
    TimedExport streams_run(output);
    if (Exportar(streams_run, con_flujos) != TResultadoExportacion::Guardada) return 1;
    // The floor's parts: its listing alone, and what asking each folder its identity would cost.
    std::vector<std::string> listed;
    double start = Now();
    ListEveryFolder(root, listed);
    const double listing_ms = Now() - start;
    start = Now();
    for (const std::string& folder : listed) IdentifyFolder(folder);
    const double identity_ms = Now() - start;
    a.push_back(run.Total());
    b.push_back(floor_ms);
    ratio.push_back(run.Total() / floor_ms);
    walk.push_back(run.Step(TEtapa::Recorrido));
    sort.push_back(run.Step(TEtapa::Orden));
    build.push_back(run.Step(TEtapa::Pagina));
    save.push_back(run.Step(TEtapa::Guardado));
    sort_page.push_back(run.Share(TEtapa::Recorrido, TEtapa::Pagina));
    kept.push_back(kept_run.Total());
    kept_ratio.push_back(kept_run.Total() / run.Total());
    streams.push_back(streams_run.Total() - kept_run.Total());
    listing.push_back(listing_ms);
    identity.push_back(identity_ms);
  }
  if (floor_count == 0) return 1;

  const double a_ms = Median(a), b_ms = Median(b), kept_ms = Median(kept);
  const std::string page = ReadPage(output);
  const std::size_t shortcuts = Count(page, "<DT><A HREF="), headings = Count(page, "<DT><H3");
  std::printf("shortcuts=%zu folders=%zu floor_files=%zu rounds=%d export_ms=%.1f floor_ms=%.1f ratio=%.3f "
              "kept_ms=%.1f kept_over_export=%.3f streams_ms=%.1f sort_page_share_pct=%.2f save_share_pct=%.2f "
              "page_bytes=%zu kept_page_bytes=%zu peak_working_set_mb=%.1f kept_peak_working_set_mb=%.1f\n",
              shortcuts, headings, floor_count, rounds, a_ms, b_ms, Median(ratio), kept_ms, Median(kept_ratio), Median(streams),
              Median(sort_page), Median(save) * 100.0 / a_ms, plain_page_bytes, page.size(), plain_peak_mb, peak_mb());
  // Each round's pair, so that a reader sees how much the machine wandered meanwhile.
  std::printf("rounds:");
  for (std::size_t i = 0; i < a.size(); ++i) std::printf(" %.0f/%.0f", a[i], b[i]);
  std::printf(" (export/floor, ms)\n");
  // Where the export's time goes, each step's median as a share of the export's: the floor's
  // listing and its opening and reading of every shortcut; the rest of the walk (telling folders
  // apart, parsing, the entries, the checks); the sort, the page, the save. Besides, what asking
  // each folder its identity by name would cost, as the walk did until its listing told it.
  const double walk_ms = Median(walk), listing_ms = Median(listing);
  const auto pct = [&](double ms) { return 100.0 * ms / a_ms; };
  std::printf("steps: listing=%.1f%% shortcuts=%.1f%% walk_rest=%.1f%% sort=%.1f%% page=%.1f%% save=%.1f%% "
              "(listing_ms=%.1f shortcuts_ms=%.1f walk_ms=%.1f identity_asked_ms=%.1f)\n",
              pct(listing_ms), pct(b_ms - listing_ms), pct(walk_ms - b_ms), pct(Median(sort)), pct(Median(build)),
              pct(Median(save)), listing_ms, b_ms - listing_ms, walk_ms, Median(identity));
  return shortcuts == floor_count ? 0 : 1;
}
