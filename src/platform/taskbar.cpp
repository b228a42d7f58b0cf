// Taskbar progress.
#include "platform/taskbar.h"

#include <utility>

TaskbarProgress::~TaskbarProgress() { Done(); }

UINT TaskbarProgress::ButtonCreatedMessage() {
  // Registered once; the system gives each program that registers this text the same number.
  static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return message;
}

void TaskbarProgress::Attach(HWND window) {
  window_ = window;
  ChangeWindowMessageFilterEx(window, ButtonCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

void TaskbarProgress::ButtonCreated() {
  list_.Reset();  // the one of an Explorer that has gone
  // Kept apart until HrInit succeeds, so that after a failure list_ stays empty and Show does
  // nothing.
  UniqueCom<ITaskbarList3> list;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              reinterpret_cast<void**>(list.Put()))) ||
      FAILED(list->HrInit())) {
    return;
  }
  list_ = std::move(list);
  Show();
}

void TaskbarProgress::Busy() {
  // Remembered even while there is no button, so that ButtonCreated can show it later.
  busy_ = true;
  Show();
}

void TaskbarProgress::Done() {
  busy_ = false;
  Show();
}

void TaskbarProgress::Show() {
  // The window may be gone by the time the destructor calls this.
  if (list_ && window_ != nullptr && IsWindow(window_)) {
    list_->SetProgressState(window_, busy_ ? TBPF_INDETERMINATE : TBPF_NOPROGRESS);
  }
}
