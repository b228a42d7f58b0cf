// Window test fixtures.
#include "support/ui_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "platform/text.h"
#include "support/fixture.h"

// Lets a test drive the real window and see what it would have shown or opened. Message boxes are
// recorded instead of displayed, messages are pumped until the window is idle, and events can hold
// its work partway. A thread timer reaches modal dialogs, since their own loops dispatch it while
// the code that opened them is blocked. The shell's open commands lead to a recorder program,
// whose log file is then polled.
void PrintTo(const Caja& caja, std::ostream* os) { *os << caja.tipo << ": " << caja.texto; }

void RecordingDialogs::Mensaje(HWND, TTipoMensaje tipo, const std::string& texto) {
  cajas.push_back({tipo == TTipoMensaje::Error ? "Error" : tipo == TTipoMensaje::Advertencia ? "Advertencia" : "Informacion", texto});
  if (alMostrar) alMostrar();
}

void RecordingDialogs::ErrorEstandar(HWND, const std::string& texto) {
  cajas.push_back({"Estandar", texto});
  if (alMostrar) alMostrar();
}

bool RecordingDialogs::Preguntar(HWND, const std::string& texto) {
  cajas.push_back({"Pregunta", texto});
  if (alMostrar) alMostrar();
  // Read after alMostrar has run, so the hook can still choose the answer to this very question.
  return respuesta;
}

// All three events are manual-reset and start unset: once set they stay set, so a wait that begins
// late still succeeds, and a Soltar that comes early means no hold.
Retenedor::Retenedor(std::size_t en)
    : en_(en),
      retenido_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      soltado_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      pagina_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Retenedor::~Retenedor() {
  Soltar();
  // The window, made after this, is gone by now, and so is its work: the events may go.
  CloseHandle(retenido_);
  CloseHandle(soltado_);
  CloseHandle(pagina_);
}

void Retenedor::AccesoLeido() {
  // With en_ at 3, the first two shortcuts pass, the third is held and later ones pass again.
  if (++leidos_ != en_) return;
  // Runs before retenido_ is set, so its effects are complete when EsperarRetenido returns true.
  if (alRetener) alRetener();
  SetEvent(retenido_);
  WaitForSingleObject(soltado_, 60000);
}

void Retenedor::Terminada(TEtapa etapa) {
  if (etapa == TEtapa::Pagina) SetEvent(pagina_);
}

bool Retenedor::EsperarRetenido(DWORD ms) { return WaitForSingleObject(retenido_, ms) == WAIT_OBJECT_0; }

bool Retenedor::EsperarPagina(DWORD ms) { return WaitForSingleObject(pagina_, ms) == WAIT_OBJECT_0; }

void Retenedor::Soltar() { SetEvent(soltado_); }

void ProcessMessages(HWND main_window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PM_REMOVE took the quit message off the queue; posting it again lets an outer loop end
      // too, with the same exit code.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Application::Handle(main_window, message);
  }
}

// A destroyed window counts as not busy, which lets PumpUntilIdle finish after a close.
bool Ocupada(const TformMenuPrincipal& form) {
  return IsWindow(form.Handle()) && (GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0;
}

void PumpUntilIdle(const TformMenuPrincipal& form) {
  const ULONGLONG until = GetTickCount64() + 60000;
  do {
    ProcessMessages(form.Handle());
    if (!Ocupada(form)) break;
    // Sleeps until input comes, but at most 20 ms, so the busy state is checked again even when no
    // message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  } while (GetTickCount64() < until);
  ProcessMessages(form.Handle());
}

namespace {
// A timer callback receives only the timer's id, so this map leads from the id back to its driver.
std::map<UINT_PTR, DialogDriver*>& Drivers() {
  static std::map<UINT_PTR, DialogDriver*> drivers;
  return drivers;
}
}  // namespace

DialogDriver::DialogDriver(std::string title, std::function<void(HWND)> action)
    : title_(std::move(title)), action_(std::move(action)) {
  timer_ = SetTimer(nullptr, 0, 50, Tick);
  Drivers()[timer_] = this;
}

DialogDriver::~DialogDriver() {
  if (timer_ != 0) KillTimer(nullptr, timer_);
  Drivers().erase(timer_);
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto found = Drivers().find(id);
  if (found == Drivers().end()) return;
  DialogDriver* driver = found->second;
  HWND window = FindWindowW(nullptr, Wide(driver->title_).c_str());
  // The title search covers other programs' windows too, hence the thread check. Without a match
  // the timer stays on and looks again at the next tick.
  if (window == nullptr || !IsWindowVisible(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    return;
  }
  // The timer is stopped and forgotten before the action, which may pump messages itself and would
  // otherwise let Tick start it a second time.
  KillTimer(nullptr, id);
  Drivers().erase(found);
  driver->timer_ = 0;
  driver->ran_ = true;
  driver->action_(window);
}

namespace {

void SetDefault(const std::string& key, const std::string& value) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
}

}  // namespace

ShellRecorder::ShellRecorder() : log_(NewTestFolder() + "\\opened.txt") {
  char self[MAX_PATH];
  const std::string program(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
  const std::string recorder = program.substr(0, program.rfind('\\')) + "\\recorder.exe";
  const std::string command = "\"" + recorder + "\" \"%1\"";
  SetDefault(".html", "htmlfile");
  SetDefault("htmlfile\\shell\\open\\command", command);
  SetDefault("http\\shell\\open\\command", command);
  // Processes started from here inherit the environment, which carries the log's path to the
  // recorder.
  SetEnvironmentVariableA("QUELMARO_RECORDER_LOG", log_.c_str());
}

ShellRecorder::~ShellRecorder() { SetEnvironmentVariableA("QUELMARO_RECORDER_LOG", nullptr); }

std::vector<std::string> ShellRecorder::Opened(std::size_t lines, DWORD ms) const {
  std::vector<std::string> opened;
  const ULONGLONG until = GetTickCount64() + ms;
  do {
    opened.clear();
    const std::string text = Exists(log_) ? ReadWholeFile(log_) : std::string();
    std::size_t start = 0;
    // Only lines ended by a newline count: from "a\nb" just "a" is taken, and "b" waits for a
    // later read.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      opened.push_back(text.substr(start, end - start));
    }
    if (opened.size() >= lines) break;
    Sleep(20);
  } while (GetTickCount64() < until);
  return opened;
}
