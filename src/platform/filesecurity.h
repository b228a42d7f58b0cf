// A file's protection (its permissions and owner), carried to the file that replaces it.
#ifndef QUELMARO_PLATFORM_FILESECURITY_H
#define QUELMARO_PLATFORM_FILESECURITY_H

#include <windows.h>

#include <string>

#include "platform/handle.h"

class FileProtection {
 public:
  // Reads the protection of `file`, and what `folder` would give a new file; false where the
  // file's can't be read.
  bool Read(const std::wstring& file, const std::wstring& folder);

  // Whether a new file would not have it: permissions set on the file itself, or that differ from
  // what the folder gives a new file whatever their flags say (inherited from where the file was
  // before it was moved), or another owner than the one this process gives.
  bool MustCarry() const { return own_permissions_ || other_owner_; }
  // For the new file's creation: the file's permissions, made its own (protected, every entry
  // explicit) where they are inherited from elsewhere, and its owner where it is another's.
  // Nothing to carry, or where it can't be put so: null.
  SECURITY_ATTRIBUTES* Attributes();
  // Puts the permissions on the new file again, as they were or made its own as above, so that
  // what it inherits from the folder is what the file had; true on success.
  bool Reapply(const std::wstring& file);

 private:
  UniqueLocal descriptor_;
  PSID owner_ = nullptr, group_ = nullptr;
  PACL dacl_ = nullptr;
  bool protected_dacl_ = false;
  bool own_permissions_ = false;
  bool other_owner_ = false;
  bool from_elsewhere_ = false;  // inherited ACEs that the folder doesn't give
  std::string made_own_;         // the DACL made protected and explicit, for from_elsewhere_
  SECURITY_DESCRIPTOR new_descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

// Whether the inherited entries of `dacl` are not those `given` holds (the DACL the folder gives a
// new file); false where `given` is null, as where the system can't tell. Exposed for its test.
bool InheritedFromElsewhere(const ACL* dacl, const ACL* given);

#endif
