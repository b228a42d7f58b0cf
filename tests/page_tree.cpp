// Writes the page of a random Favorites tree, and what the page must show, for
// page_structure.py to check with a real HTML parser. With "ie", the tree is in IE's order, from
// random Order values of its folders (some naming files that are gone), and marks the Favorites
// Bar.
//   page_tree SEED PAGE EXPECTED [ie]
// EXPECTED holds one record per line, fields separated by tabs, in the order the page must show
// them: "H", the folder path the heading stands in, its name, "1" for the Favorites Bar else "0";
// or "A", the folder path, the link text, the target. Folder paths leave out folders with the
// system attribute and separate names with '/'.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <algorithm>
#include <map>

#include "export/entrada.h"
#include "export/ordenie.h"
#include "export/pagina.h"
#include "support/cp1252.h"
#include "support/orden_ie.h"

namespace {

// Every class of name: plain, accented, outside the code page, markup characters, names that
// extend a sibling's, dots, spaces, digits.
const char* const kNames[] = {"News",  "News Sites", "News0", "Música", "Ωmega", "日本", "😀 Emoji", "R&D <x>",
                              "\"q\"", "a.b",        "Z",     "a",      "ñ",     "€",    "0",        "x y"};

struct Folder {
  std::string path;    // relative, backslash-separated
  std::string shown;   // the path the page shows, system folders left out
  int depth = 0;
  bool system = false;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  std::vector<TUrlRec> entries;
  std::vector<std::string> expected_by_key;  // filled after sorting

  void Folders(const Folder& parent, int budget) {
    Links(parent);
    const int count = parent.depth >= 8 ? 0 : static_cast<int>(random_() % 4);
    for (int i = 0; i < count && budget > 0; ++i, --budget) Child(parent, i, budget / 2);
    if (parent.depth == 0) Chain(parent);
  }

  std::string Expected(const TUrlRec& e) const {
    if (e.EsCarpeta()) {
      const std::size_t cut = e.Carpeta.rfind('\\');
      return "H\t" + Shown(cut == std::string::npos ? std::string() : e.Carpeta.substr(0, cut)) + "\t" +
             (cut == std::string::npos ? e.Carpeta : e.Carpeta.substr(cut + 1)) + "\t" + (e.Barra ? "1" : "0");
    }
    return "A\t" + Shown(e.Carpeta) + "\t" + e.Nombre.substr(0, e.Nombre.size() - 1) + "\t" + e.Url;
  }

 private:
  std::string Name(int index) { return kNames[random_() % std::size(kNames)] + std::string(index % 2 ? " " : "") + std::to_string(index); }

  void Child(const Folder& parent, int index, int budget) {
    Folder f;
    f.path = (parent.path.empty() ? "" : parent.path + "\\") + Name(index);
    f.depth = parent.depth + 1;
    f.system = random_() % 6 == 0;
    f.shown = parent.shown;
    if (!f.system) f.shown = (parent.shown.empty() ? "" : parent.shown + "/") + f.path.substr(f.path.rfind('\\') + 1);
    shown_.push_back({f.path, f.shown});
    if (!f.system) entries.push_back({f.path, "", "", f.depth});
    Folders(f, budget);
  }

  // A long chain of single folders, each with a link.
  void Chain(const Folder& root) {
    Folder f = root;
    for (int i = 0; i < 30; ++i) {
      Folder next;
      next.path = (f.path.empty() ? "" : f.path + "\\") + "c" + std::to_string(i);
      next.depth = f.depth + 1;
      next.shown = (f.shown.empty() ? "" : f.shown + "/") + "c" + std::to_string(i);
      shown_.push_back({next.path, next.shown});
      entries.push_back({next.path, "", "", next.depth});
      entries.push_back({next.path, "l.", "http://chain.example/" + std::to_string(i), next.depth + 1});
      f = next;
    }
  }

  void Links(const Folder& folder) {
    const int count = static_cast<int>(random_() % 5);
    for (int i = 0; i < count; ++i) {
      const std::string name = random_() % 10 == 0 ? "" : Name(i);  // "" makes the name key ".": an empty text
      entries.push_back({folder.path, name + ".", "http://x.example/?a=" + std::to_string(i) + "&b=\"" + name + "\"<>",
                         folder.depth + 1});
    }
  }

  std::string Shown(const std::string& path) const {
    if (path.empty()) return "";
    for (const auto& [p, s] : shown_) {
      if (p == path) return s;
    }
    return "?";
  }

  std::mt19937 random_;
  std::vector<std::pair<std::string, std::string>> shown_;

  friend class OrdenAlAzar;
};

// Order values for some folders: a random few of their children in a random order, and a file
// that is gone.
class OrdenAlAzar : public IFuenteOrden {
 public:
  OrdenAlAzar(const std::vector<TUrlRec>& entries, std::mt19937& random) {
    std::map<std::string, std::vector<std::pair<std::string, bool>>> children;
    for (const TUrlRec& e : entries) {
      if (e.EsCarpeta() && e.Nivel == 1 && !bar_) bar_ = e.Carpeta;  // the bar: the first top-level folder
      if (e.EsCarpeta()) {
        const std::size_t cut = e.Carpeta.rfind('\\');
        children[cut == std::string::npos ? "" : e.Carpeta.substr(0, cut)].emplace_back(e.Carpeta.substr(cut + 1), true);
      } else {
        children[e.Carpeta].emplace_back(e.Nombre + "url", false);
      }
    }
    for (auto& [folder, names] : children) {
      if (random() % 2 == 0) continue;
      std::shuffle(names.begin(), names.end(), random);
      names.resize(names.size() / 2 + 1);
      names.emplace_back("gone.url", false);
      std::vector<std::pair<std::uint32_t, std::string>> items;
      for (std::size_t i = 0; i < names.size(); ++i) {
        items.emplace_back(static_cast<std::uint32_t>(i), ItemDeFichero(names[i].first, "X", names[i].second, Windows::Diez));
      }
      std::shuffle(items.begin(), items.end(), random);
      orders_[folder] = ValorOrden(items);
    }
  }
  std::optional<std::string> Orden(const std::string& carpeta) override {
    const auto found = orders_.find(carpeta);
    return found == orders_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::string> NombreBarra() override { return bar_; }
  std::map<std::string, std::string> NombresCortos(const std::string&) override { return {}; }
  std::string DesdeAnsi(std::string_view ansi) override { return std::string(ansi); }

 private:
  std::map<std::string, std::string> orders_;
  std::optional<std::string> bar_;
};

class Ordinal : public IColacion {
 public:
  std::string Clave(std::string_view name) const override { return std::string(name); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "ie")) {
    std::fprintf(stderr, "usage: page_tree SEED PAGE EXPECTED [ie]\n");
    return 2;
  }
  Generator generator(static_cast<unsigned>(std::stoul(argv[1])));
  generator.Folders(Folder{}, 300);
  std::mt19937 random(static_cast<unsigned>(std::stoul(argv[1])) * 7u + 1u);
  OrdenAlAzar orden(generator.entries, random);
  const TListaUrl lista = argc == 5 ? OrdenarComoIE(generator.entries, orden, Ordinal(), CompararNombres)
                                    : TListaUrl(generator.entries, PaginaCodigos1252());

  std::ofstream page(argv[2], std::ios::binary);
  page << EscribirPagina(lista, {"1/2/2026", "utf-8", "http://maker.example"});
  std::ofstream expected(argv[3], std::ios::binary);
  for (const TUrlRec& e : lista) expected << generator.Expected(e) << "\n";
  std::printf("%zu entries\n", lista.size());
  return 0;
}
