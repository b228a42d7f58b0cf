// The application object: its title and the message loop of its one main window.
#ifndef QUELMARO_PLATFORM_APPLICATION_H
#define QUELMARO_PLATFORM_APPLICATION_H

#include <windows.h>

#include <string>
#include <utility>

class Application {
 public:
  explicit Application(std::string title) : title_(std::move(title)) {}

  const std::string& Title() const { return title_; }

  // Until `main_window` is destroyed. Its keys (Tab, mnemonics, Esc) go through the dialog manager.
  int Run(HWND main_window) const;
  // Handles the messages already waiting, the way Run would, and returns.
  void ProcessMessages(HWND main_window) const;

 private:
  static void Handle(HWND main_window, MSG& message);

  std::string title_;
};

#endif
