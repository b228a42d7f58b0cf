// The real main window under test, with its boxes recorded and the shell's hand-over caught.
#ifndef QUELMARO_TESTS_UI_FIXTURE_H
#define QUELMARO_TESTS_UI_FIXTURE_H

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <commctrl.h>

#include "export/textos.h"
#include "ui/Textos.h"
#include "platform/application.h"
#include "platform/com.h"
#include "ui/UnidadMenuPrincipal.h"

struct Caja {
  std::string tipo;  // "Error", "Informacion", "Advertencia", "Pregunta" or "Estandar"
  std::string texto;
  bool operator==(const Caja& o) const { return tipo == o.tipo && texto == o.texto; }
};
void PrintTo(const Caja& caja, std::ostream* os);

class RecordingDialogs final : public IDialogos {
 public:
  void Mensaje(HWND owner, TTipoMensaje tipo, const std::string& texto) override;
  void ErrorEstandar(HWND owner, const std::string& texto) override;
  bool Preguntar(HWND owner, const std::string& texto) override;

  std::vector<Caja> cajas;
  bool respuesta = false;  // to every question
  std::function<void()> alMostrar;  // runs while each box would be up
};

// Runs `action` on the first window of this thread titled `title`, from inside whatever modal
// loop shows it.
class DialogDriver {
 public:
  DialogDriver(std::string title, std::function<void(HWND)> action);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  bool Ran() const { return ran_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  std::string title_;
  std::function<void(HWND)> action_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

// Points the shell's "open" of .html pages and of http addresses at the recorder program.
class ShellRecorder {
 public:
  ShellRecorder();
  ~ShellRecorder();
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;
  // What the shell started the recorder with, one line per start, waiting up to `ms` for `lines`.
  std::vector<std::string> Opened(std::size_t lines, DWORD ms = 30000) const;

 private:
  std::string log_;
};

// Follows the window's work on its own thread, and holds it at its `en`-th shortcut until let go;
// `alRetener` runs there first.
class Retenedor final : public IEtapas {
 public:
  explicit Retenedor(std::size_t en);
  ~Retenedor() override;  // lets go
  Retenedor(const Retenedor&) = delete;
  Retenedor& operator=(const Retenedor&) = delete;

  void AccesoLeido() override;
  void Terminada(TEtapa etapa) override;
  // Until the work is held (true), or `ms` have passed.
  bool EsperarRetenido(DWORD ms = 60000);
  // Until the page's bytes are ready (true), or `ms` have passed.
  bool EsperarPagina(DWORD ms = 60000);
  void Soltar();
  std::size_t Leidos() const { return leidos_; }

  std::function<void()> alRetener;

 private:
  const std::size_t en_;
  std::atomic<std::size_t> leidos_{0};
  HANDLE retenido_, soltado_, pagina_;
};

// Handles the messages already waiting, as the application's loop would, and returns.
void ProcessMessages(HWND main_window);

// Handles `form`'s messages until nothing runs beside it any more and none is waiting.
void PumpUntilIdle(const TformMenuPrincipal& form);
// Whether the window is at work, as a user sees it: on screen, it takes no drop while it works.
bool Ocupada(const TformMenuPrincipal& form);

// The main window, created for each test and driven through the program's own message loop.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ASSERT_NE(form.Crear(GetModuleHandleA(nullptr)), nullptr);
    Pump();
  }

  void Pump() { PumpUntilIdle(form); }
  HWND Window() const { return form.Handle(); }
  HWND Item(int id) const { return GetDlgItem(form.Handle(), id); }

  // The keyboard as the message loop sees it.
  void Key(HWND target, WPARAM key) {
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    Pump();
  }
  void AltKey(HWND target, char letter) {
    PostMessageA(target, WM_SYSCHAR, static_cast<WPARAM>(letter), 0x20000001);
    Pump();
  }

  ComApartment com;
  RecordingDialogs dialogs;
  TformMenuPrincipal form{dialogs};
  Application app{kTitulo};
};

#endif
