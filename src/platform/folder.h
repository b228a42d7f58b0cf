// Listing a folder, and telling two paths to the same folder apart from different folders.
#ifndef QUELMARO_PLATFORM_FOLDER_H
#define QUELMARO_PLATFORM_FOLDER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

constexpr std::uint32_t kAttributeSystem = 0x04;
constexpr std::uint32_t kAttributeDirectory = 0x10;

struct FolderItem {
  std::string name;
  std::uint32_t attributes = 0;
};

// Every entry of a folder, "." and ".." and hidden or system ones included, in file system order.
// A folder that can't be listed has no entries, and says so.
class FolderSearch {
 public:
  explicit FolderSearch(const std::string& folder);
  ~FolderSearch();
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  bool Next(FolderItem& item);
  // Whether the listing failed, at its start or partway (a folder this user may not read, a
  // network that went away), rather than ending with the folder's last entry.
  bool Failed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

struct FolderId {
  std::uint32_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FolderId& o) const { return volume == o.volume && index == o.index; }
};

enum class PathKind { Missing, File, Folder };
PathKind KindOf(const std::string& path);

// The folder a path leads to, links and junctions followed; nothing when it can't be opened.
std::optional<FolderId> IdentifyFolder(const std::string& path);

#endif
