// Folder search.
#include "platform/folder.h"

#include <windows.h>

#include <vector>

#include "platform/buffer.h"
#include "platform/errors.h"
#include "platform/handle.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

std::uint64_t Ticks(const FILETIME& time) { return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// FILE_ID_INFO, whose class (FileIdInfo, 18) Windows 7 doesn't know: there the call fails.
struct FileIdentity {
  ULONGLONG volume;
  BYTE id[16];
};
constexpr FILE_INFO_BY_HANDLE_CLASS kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

template <typename T>
std::string Bytes(char kind, const T& value) {
  return kind + std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

bool AllZero(const BYTE (&bytes)[16]) {
  for (const BYTE b : bytes) {
    if (b != 0) return false;
  }
  return true;
}

}  // namespace

bool FolderItem::IsLink() const {
  constexpr std::uint32_t kNameSurrogate = 0x20000000;  // IsReparseTagNameSurrogate
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (reparse_tag == 0 || (reparse_tag & kNameSurrogate) != 0);
}

struct FolderSearch::State {
  std::wstring folder;
  UniqueFind find;
  WIN32_FIND_DATAW data{};
  bool pending = false;  // `data` holds an entry not handed out yet
  DWORD error = ERROR_SUCCESS;
  bool gone = false;
};

FolderSearch::FolderSearch(const std::string& folder) : state_(std::make_unique<State>()) {
  state_->folder = LongPath(folder);
  const std::wstring pattern = LongPath(JoinPath(folder, "*"));
  state_->find.Reset(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &state_->data, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH));
  state_->pending = static_cast<bool>(state_->find);
  if (state_->find) return;
  const DWORD error = GetLastError();
  // An empty drive root has no "." to list: nothing found there is not a failure.
  state_->gone = error == ERROR_PATH_NOT_FOUND ||
                 (error == ERROR_FILE_NOT_FOUND && GetFileAttributesW(state_->folder.c_str()) == INVALID_FILE_ATTRIBUTES);
  if (error != ERROR_FILE_NOT_FOUND || state_->gone) state_->error = error;
}

FolderSearch::~FolderSearch() = default;

bool FolderSearch::Next(FolderItem& item) {
  if (!state_->pending) {
    if (!state_->find) return false;
    if (!FindNextFileW(state_->find.Get(), &state_->data)) {
      const DWORD error = GetLastError();
      // A folder deleted while it was being listed is gone, not unreadable.
      if (error != ERROR_NO_MORE_FILES) {
        state_->gone = GetFileAttributesW(state_->folder.c_str()) == INVALID_FILE_ATTRIBUTES;
        if (!state_->gone) state_->error = error;
      }
      state_->find.Reset();
      return false;
    }
  }
  state_->pending = false;
  const WIN32_FIND_DATAW& data = state_->data;
  item.name = Utf8(data.cFileName);
  item.attributes = data.dwFileAttributes;
  item.reparse_tag = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? data.dwReserved0 : 0;
  item.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  item.created = Ticks(data.ftCreationTime);
  item.written = Ticks(data.ftLastWriteTime);
  return true;
}

unsigned long FolderSearch::Error() const { return state_->error; }

bool FolderSearch::Gone() const { return state_->gone; }

std::map<std::string, std::string> ShortNamesIn(const std::string& folder) {
  std::map<std::string, std::string> names;
  WIN32_FIND_DATAW data{};
  const UniqueFind find(FindFirstFileExW(LongPath(JoinPath(folder, "*")).c_str(), FindExInfoStandard, &data,
                                         FindExSearchNameMatch, nullptr, 0));
  if (!find) return names;
  do {
    if (data.cAlternateFileName[0] != L'\0') names.emplace(Utf8(data.cFileName), Utf8(data.cAlternateFileName));
  } while (FindNextFileW(find.Get(), &data));
  return names;
}

unsigned long CreateFolders(const std::string& path) {
  const std::string full = ExtendedPath(path);
  if (KindOf(full) == PathKind::Folder) return ERROR_SUCCESS;
  std::vector<std::string> missing{full};
  for (const std::string& above : FoldersAbove(full)) {
    if (KindOf(above) == PathKind::Folder) break;
    missing.push_back(above);
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (!CreateDirectoryW(LongPath(*folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return GetLastError();
  }
  return KindOf(full) == PathKind::Folder ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

namespace {

// The path the open `file` really has, in its \\?\ form (\\?\UNC\ for a share); empty where the
// system can't say.
std::string FinalPathOfHandle(HANDLE file) {
  const std::wstring final = GrowToFit<wchar_t>(MAX_PATH, [&](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(file, buffer, size, 0);
  });
  return Utf8(final);
}

UniqueFile OpenFollowingLinks(const std::string& path) {
  // Backup semantics opens folders; without FILE_FLAG_OPEN_REPARSE_POINT a link is followed.
  return UniqueFile(CreateFileW(LongPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::optional<FolderId> IdentityOf(HANDLE file, std::string* final_path) {
  if (final_path != nullptr) *final_path = FinalPathOfHandle(file);
  FileIdentity id{};
  if (GetFileInformationByHandleEx(file, kFileIdInfo, &id, sizeof id) && !AllZero(id.id)) return Bytes('I', id);
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) && (info.nFileIndexHigh | info.nFileIndexLow) != 0) {
    return Bytes('F', info.dwVolumeSerialNumber) + Bytes('F', info.nFileIndexHigh) + Bytes('F', info.nFileIndexLow);
  }
  // A file system that numbers no folder (some network shares answer 0) is told by the path the
  // folder really has, without regard to case.
  std::wstring final = Wide(final_path != nullptr ? *final_path : FinalPathOfHandle(file));
  if (final.empty()) return std::nullopt;
  CharUpperBuffW(final.data(), static_cast<DWORD>(final.size()));
  return 'P' + Utf8(final);
}

// The root of the drive or share `path` lies on, with its separator: "C:\\", "\\\\server\\share\\";
// empty for a path of neither kind.
std::wstring RootOf(const std::wstring& path) {
  std::wstring_view rest = path;
  std::wstring root;
  if (rest.substr(0, 8) == L"\\\\?\\UNC\\") {
    rest.remove_prefix(8);
    root = L"\\\\";
  } else if (rest.substr(0, 4) == L"\\\\?\\") {
    rest.remove_prefix(4);
  } else if (rest.substr(0, 2) == L"\\\\") {
    rest.remove_prefix(2);
    root = L"\\\\";
  }
  if (root.empty()) return rest.size() >= 2 && rest[1] == L':' ? std::wstring(rest.substr(0, 2)) + L"\\" : std::wstring();
  const std::size_t server = rest.find(L'\\');
  const std::size_t share = server == std::wstring_view::npos ? server : rest.find(L'\\', server + 1);
  return root + std::wstring(rest.substr(0, share)) + L"\\";
}

}  // namespace

std::optional<FolderId> IdentifyFolder(const std::string& path) {
  const UniqueFile file = OpenFollowingLinks(path);
  if (!file) return std::nullopt;
  return IdentityOf(file.Get(), nullptr);
}

FolderWhere LocateFolder(const std::string& path) {
  FolderWhere where;
  const UniqueFile file = OpenFollowingLinks(path);
  if (!file) {
    where.error = GetLastError();
    return where;
  }
  where.id = IdentityOf(file.Get(), &where.final_path);
  return where;
}

std::optional<std::string> FinalPathOf(const std::string& path) {
  const UniqueFile file = OpenFollowingLinks(path);
  if (!file) return std::nullopt;
  std::string final = FinalPathOfHandle(file.Get());
  if (final.empty()) return std::nullopt;
  return final;
}

PathCheck CheckPath(const std::string& path) {
  const std::wstring wide = LongPath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathState::Folder : PathState::File, 0};
  }
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return {PathState::Unknown, error};
  // Not found, as a drive that isn't there answers too: its root tells.
  const std::wstring root = RootOf(wide);
  if (!root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) {
    return {PathState::Unknown, root[0] == L'\\' ? static_cast<unsigned long>(ERROR_BAD_NET_NAME) : kErrorNoSuchDrive};
  }
  return {PathState::Missing, error};
}

PathPlace PlaceOf(const std::string& path) {
  const std::wstring root = RootOf(Wide(path));
  if (root.size() > 2 && root[0] == L'\\' && root[1] == L'\\') return PathPlace::Network;
  if (root.empty()) return PathPlace::Local;
  switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_REMOTE: return PathPlace::Network;
    case DRIVE_NO_ROOT_DIR: return PathPlace::NoSuchDrive;
    default: return PathPlace::Local;
  }
}
