// Taskbar progress.
#include "platform/taskbar.h"

#include <shobjidl.h>

TaskbarProgress::~TaskbarProgress() {
  Done();
  if (list_ != nullptr) list_->Release();
}

void TaskbarProgress::Busy(HWND window) {
  if (list_ == nullptr) {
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
  }
  window_ = window;
  list_->SetProgressState(window_, TBPF_INDETERMINATE);
}

void TaskbarProgress::Done() {
  if (list_ != nullptr && window_ != nullptr && IsWindow(window_)) list_->SetProgressState(window_, TBPF_NOPROGRESS);
  window_ = nullptr;
}
