// The application object: its title and the message loop of its one main window.
#ifndef QUELMARO_PLATFORM_APPLICATION_H
#define QUELMARO_PLATFORM_APPLICATION_H

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

class Application {
 public:
  explicit Application(std::string title) : title_(std::move(title)) {}

  const std::string& Title() const { return title_; }

  // Until `main_window` is destroyed. Its keys (Tab, mnemonics, Esc) go through the dialog manager.
  int Run(HWND main_window) const;
  // One message of the loop: `main_window`'s keys through the dialog manager, then the tasks that
  // wait for the loop.
  static void Handle(HWND main_window, MSG& message);

 private:
  std::string title_;
};

// Runs `task` on this thread once the message that is being handled has been, back in the
// application's own loop: never inside a modal loop that a handler is in meanwhile (a box, a drag
// of the title bar, the system menu), which would otherwise run it nested there.
void RunInMainLoop(std::function<void()> task);

#endif
