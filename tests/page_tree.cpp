// Writes the page of a random Favorites tree, and what the page must show, for
// page_structure.py to check with a real HTML parser.
//   page_tree SEED PAGE EXPECTED
// EXPECTED holds one record per line, fields separated by tabs, in the order the page must show
// them: "H", the folder path the heading stands in, its name; or "A", the folder path, the link
// text, the target. Folder paths leave out folders with the system attribute and separate names
// with '/'.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "export/entry.h"
#include "export/page.h"
#include "support/cp1252.h"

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
             (cut == std::string::npos ? e.Carpeta : e.Carpeta.substr(cut + 1));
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
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: page_tree SEED PAGE EXPECTED\n");
    return 2;
  }
  Generator generator(static_cast<unsigned>(std::stoul(argv[1])));
  generator.Folders(Folder{}, 300);
  const TListaUrl lista(generator.entries, PaginaCodigos1252());

  std::ofstream page(argv[2], std::ios::binary);
  page << UnirLineas(ConstruirPagina(lista, {"1/2/2026", "utf-8", "http://maker.example"}));
  std::ofstream expected(argv[3], std::ios::binary);
  for (const TUrlRec& e : lista) expected << generator.Expected(e) << "\n";
  std::printf("%zu entries\n", lista.size());
  return 0;
}
