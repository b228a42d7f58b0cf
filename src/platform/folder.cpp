// Folder search.
#include "platform/folder.h"

#include <windows.h>

#include "platform/handle.h"
#include "platform/path.h"
#include "platform/text.h"

struct FolderSearch::State {
  UniqueFind find;
  WIN32_FIND_DATAW data{};
  bool pending = false;  // `data` holds an entry not handed out yet
  bool failed = false;
};

FolderSearch::FolderSearch(const std::string& folder) : state_(std::make_unique<State>()) {
  std::wstring pattern = LongPath(folder);
  if (!pattern.empty() && pattern.back() == L'\\') pattern.pop_back();  // a root given as "C:\Favoritos\"
  pattern += L"\\*";
  state_->find.Reset(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &state_->data, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH));
  state_->pending = static_cast<bool>(state_->find);
  // An empty drive root has no "." to list: nothing found is not a failure.
  state_->failed = !state_->find && GetLastError() != ERROR_FILE_NOT_FOUND;
}

FolderSearch::~FolderSearch() = default;

bool FolderSearch::Next(FolderItem& item) {
  if (!state_->pending) {
    if (!state_->find) return false;
    if (!FindNextFileW(state_->find.Get(), &state_->data)) {
      state_->failed = state_->failed || GetLastError() != ERROR_NO_MORE_FILES;
      state_->find.Reset();
      return false;
    }
  }
  state_->pending = false;
  item.name = Utf8(state_->data.cFileName);
  item.attributes = state_->data.dwFileAttributes;
  return true;
}

bool FolderSearch::Failed() const { return state_->failed; }

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

std::optional<FolderId> IdentifyFolder(const std::string& path) {
  // Backup semantics opens folders; without FILE_FLAG_OPEN_REPARSE_POINT a link is followed.
  UniqueFile file(CreateFileW(LongPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}
