// Taskbar progress.
#include "platform/taskbar.h"

#include <shobjidl.h>

TaskbarProgress::~TaskbarProgress() {
  Done();
  if (list_ != nullptr) list_->Release();
}

UINT TaskbarProgress::ButtonCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return message;
}

void TaskbarProgress::Attach(HWND window) {
  window_ = window;
  ChangeWindowMessageFilterEx(window, ButtonCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

void TaskbarProgress::ButtonCreated() {
  if (list_ != nullptr) list_->Release();  // the one of an Explorer that has gone
  list_ = nullptr;
  ITaskbarList3* list = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              reinterpret_cast<void**>(&list)))) {
    return;
  }
  if (FAILED(list->HrInit())) {
    list->Release();
    return;
  }
  list_ = list;
  Show();
}

void TaskbarProgress::Busy() {
  busy_ = true;
  Show();
}

void TaskbarProgress::Done() {
  busy_ = false;
  Show();
}

void TaskbarProgress::Show() {
  if (list_ != nullptr && window_ != nullptr && IsWindow(window_)) {
    list_->SetProgressState(window_, busy_ ? TBPF_INDETERMINATE : TBPF_NOPROGRESS);
  }
}
