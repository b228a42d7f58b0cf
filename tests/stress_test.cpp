// Exports at scale and from hostile trees: nothing is lost and nothing stops the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/exportacion.h"
#include "export/recorrido.h"
#include "platform/inifile.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(page.substr(start, end - start));
  }
  return lines;
}

// Exports `root` the way the command does and returns the page's lines.
std::vector<std::string> ExportLines(const std::string& root) {
  RecordingWindow window(NewTestFolder() + "\\page.html");
  TOpciones opciones;
  opciones.carpeta = root;
  EXPECT_EQ(Exportar(window, opciones), TResultadoExportacion::Guardada);
  return Lines(ReadWholeFile(window.fichero));
}

std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// What the page must show, worked out here without the exporter: folders name by name, a
// folder's shortcuts before its sub-folders, each at its depth.
void ExpectedFromDisk(const std::string& folder, int depth, std::vector<std::string>& out) {
  std::vector<std::string> shortcuts, folders;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders.push_back(name);
    } else if (name.size() >= 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".url") == 0) {
      shortcuts.push_back(name.substr(0, name.size() - 3));  // the dot stays: it takes part in the order
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  std::sort(shortcuts.begin(), shortcuts.end());
  std::sort(folders.begin(), folders.end());
  for (const std::string& s : shortcuts) out.push_back(std::string(4 * depth, ' ') + "link " + s.substr(0, s.size() - 1));
  for (const std::string& f : folders) {
    out.push_back(std::string(4 * depth, ' ') + "folder " + f);
    ExpectedFromDisk(folder + "\\" + f, depth + 1, out);
  }
}

// The page's headings and links in the same shape.
std::vector<std::string> Outline(const std::vector<std::string>& lines) {
  std::vector<std::string> outline;
  for (const std::string& line : lines) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    const std::string rest = line.substr(indent);
    if (rest.rfind("<DT><H3>", 0) == 0) {
      outline.push_back(line.substr(0, indent) + "folder " + rest.substr(8, rest.size() - 8 - 5));
    } else if (rest.rfind("<DT><A HREF=\"", 0) == 0) {
      const std::size_t text = rest.find("\">") + 2;
      outline.push_back(line.substr(0, indent) + "link " + rest.substr(text, rest.size() - text - 8));
    }
  }
  return outline;
}

TEST(Stress, HundredThousandShortcutsExportCompletelyAndInOrder) {
  std::string root = QUELMARO_STRESS_TREE;  // a Unix path: Wine's Z: drive reaches it
  for (char& c : root) c = c == '/' ? '\\' : c;
  root = "Z:" + root;
  ASSERT_TRUE(Exists(root + "\\.complete")) << "the tree is written by the stress.tree test";
  const std::vector<std::string> lines = ExportLines(root);
  EXPECT_EQ(CountContaining(lines, "<DT><A HREF="), 100000u);
  EXPECT_EQ(CountContaining(lines, "<DT><H3>"), 1999u);
  EXPECT_EQ(CountContaining(lines, "<DL><P>"), CountContaining(lines, "</DL><P>"));

  std::vector<std::string> expected;
  ExpectedFromDisk(root, 1, expected);
  const std::vector<std::string> outline = Outline(lines);
  ASSERT_EQ(outline.size(), expected.size());
  EXPECT_TRUE(outline == expected) << "first difference at line "
                                   << (std::mismatch(outline.begin(), outline.end(), expected.begin()).first -
                                       outline.begin());
}

// Far past MAX_PATH: every level is walked, however long the path grows.
TEST(Stress, ChainOfFoldersFarPastMaxPath) {
  const std::string root = NewTestFolder();
  std::string chain;
  int depth = 0;
  while (root.size() + chain.size() < 1200) {
    chain += "\\d";
    ++depth;
  }
  MakeFoldersFromLinux(root, chain);  // one by one through Wine, each step would walk the whole chain again
  PutFile(root + chain + "\\z.url", Shortcut("http://deep/"));

  const std::vector<std::string> lines = ExportLines(root);
  EXPECT_EQ(CountContaining(lines, "<DT><H3>d</H3>"), static_cast<std::size_t>(depth));
  EXPECT_EQ(CountContaining(lines, std::string(4 * (depth + 1), ' ') + "<DT><A HREF=\"http://deep/\">z</A><BR>"), 1u);
  EXPECT_EQ(CountContaining(lines, "<DL><P>"), CountContaining(lines, "</DL><P>"));
}

// What can't be read stays on the page as it always was, and is told: the folder without its
// contents, the shortcut without its address.
TEST(Stress, UnreadableFolderAndShortcutDoNotStopTheExportAndAreTold) {
  const std::string root = NewTestFolder();
  MakeFolder(root + "\\Cerrada");
  PutFile(root + "\\Cerrada\\dentro.url", Shortcut("http://hidden/"));
  MakeFolder(root + "\\Zeta");
  PutFile(root + "\\Zeta\\z.url", Shortcut("http://zeta/"));
  PutFile(root + "\\ilegible.url", Shortcut("http://unreadable/"));
  MakeFolder(root + "\\Vacia");  // empty is not unreadable
  SetUnixMode(root + "\\Cerrada", "000");
  SetUnixMode(root + "\\ilegible.url", "000");

  IEtapas etapas;
  const TFavoritos favoritos = LeerFavoritos(root, etapas);
  std::vector<std::string> entries;
  for (const TUrlRec& e : favoritos.lista) entries.push_back(e.Carpeta + "|" + e.Nombre + "|" + e.Url);
  EXPECT_EQ(entries, (std::vector<std::string>{"|ilegible.|no path", "Cerrada||", "Vacia||", "Zeta||", "Zeta|z.|http://zeta/"}));
  EXPECT_EQ(favoritos.ilegibles, (std::vector<TIlegible>{{root + "\\Cerrada", TTipoIlegible::Carpeta}, {root + "\\ilegible.url", TTipoIlegible::Acceso}}));

  SetUnixMode(root + "\\Cerrada", "755");
  SetUnixMode(root + "\\ilegible.url", "644");
}

// A shortcut is read only as far as a real one could reach: a huge one, here a sparse file of
// three gigabytes, costs no more, and the URL within that reach still arrives.
TEST(Stress, HugeShortcutIsReadOnlyAsFarAsARealOneReaches) {
  const std::string root = NewTestFolder();
  PutFile(root + "\\enorme.url", Shortcut("http://enorme.example/"));
  HANDLE file = CreateFileW(LongPath(root + "\\enorme.url").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = 3LL << 30;
  EXPECT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
  EXPECT_TRUE(SetEndOfFile(file));  // sparse: no disk is used
  CloseHandle(file);
  const std::string lejos = "[DEFAULT]\r\n" + std::string(kLargestIniFile, ';') + "\r\n[InternetShortcut]\r\nURL=http://lejos/\r\n";
  PutFile(root + "\\lejos.url", lejos);

  const std::vector<std::string> lines = ExportLines(root);
  EXPECT_EQ(CountContaining(lines, "    <DT><A HREF=\"http://enorme.example/\">enorme</A><BR>"), 1u);
  EXPECT_EQ(CountContaining(lines, "    <DT><A HREF=\"no path\">lejos</A><BR>"), 1u);
}

// Spread over three names: in UTF-8 on the Linux side all of them would pass the 255-byte limit.
TEST(Stress, NamesWithEveryPrintableAnsiByteAWindowsNameAllows) {
  const auto name_of = [](int first, int last) {
    std::string name;
    for (int c = first; c <= last; ++c) {
      if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;  // not characters
      if (std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos) continue;
      name += static_cast<char>(c);
    }
    return name + "end";  // a Windows name can't end with a space or a dot
  };
  const auto escaped = [](const std::string& name) {
    std::string out;
    for (const char c : name) out += c == '&' ? std::string("&amp;") : std::string(1, c);
    return out;
  };
  const std::string ascii = name_of(0x20, 0x7F), upper = name_of(0x80, 0xBF), latin = name_of(0xC0, 0xFF);

  // The names are made as code page 1252 bytes, as the page holds them; the files get them in UTF-8.
  const auto utf8 = [](const std::string& bytes) {
    std::wstring wide(bytes.size(), L'\0');
    MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), static_cast<int>(wide.size()));
    return Utf8(wide);
  };
  const std::string root = NewTestFolder();
  MakeFolder(root + "\\" + utf8(ascii));
  MakeFolder(root + "\\" + utf8(upper));
  PutFile(root + "\\" + utf8(ascii) + "\\" + utf8(latin) + ".url", Shortcut("http://all.example/"));
  const std::vector<std::string> lines = ExportLines(root);
  EXPECT_EQ(CountContaining(lines, "    <DT><H3>" + escaped(ascii) + "</H3>"), 1u);
  EXPECT_EQ(CountContaining(lines, "        <DT><A HREF=\"http://all.example/\">" + escaped(latin) + "</A><BR>"), 1u);
  EXPECT_EQ(CountContaining(lines, "    <DT><H3>" + escaped(upper) + "</H3>"), 1u);
}

}  // namespace
