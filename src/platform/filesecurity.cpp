// Carrying a file's protection.
#include "platform/filesecurity.h"

#include <aclapi.h>

#include <cstring>
#include <vector>

namespace {

// The owner that this process gives the files it creates.
bool IsOwnDefaultOwner(PSID owner) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const UniqueHandle token_owner(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
  std::string buffer(size, '\0');
  if (size == 0 || !GetTokenInformation(token, TokenOwner, buffer.data(), size, &size)) return false;
  return EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner) != FALSE;
}

std::vector<const ACE_HEADER*> Entries(const ACL* acl, bool inherited_only) {
  std::vector<const ACE_HEADER*> entries;
  for (DWORD i = 0; acl != nullptr && i < acl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(const_cast<ACL*>(acl), i, &ace)) break;
    const auto* header = static_cast<const ACE_HEADER*>(ace);
    if (!inherited_only || (header->AceFlags & INHERITED_ACE) != 0) entries.push_back(header);
  }
  return entries;
}

// The DACL the folder gives a file created in it now: its inheritable entries, as the system
// works them out for this process. Windows answers it; where it can't (Wine answers with none),
// the DACL is null.
UniqueLocal GivenByFolder(const std::wstring& folder, PACL& dacl) {
  dacl = nullptr;
  PSECURITY_DESCRIPTOR parent = nullptr;
  if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, nullptr, nullptr, &parent) != ERROR_SUCCESS) {
    return UniqueLocal();
  }
  const UniqueLocal parent_owner(parent);
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return UniqueLocal();
  const UniqueHandle token_owner(token);
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  PSECURITY_DESCRIPTOR given = nullptr;
  if (!CreatePrivateObjectSecurityEx(parent, nullptr, &given, nullptr, FALSE,
                                     SEF_DACL_AUTO_INHERIT | SEF_AVOID_OWNER_CHECK | SEF_AVOID_PRIVILEGE_CHECK, token, &mapping)) {
    return UniqueLocal();
  }
  // It is the system's private allocation, freed by DestroyPrivateObjectSecurity: copied into a
  // LocalAlloc'ed self-relative descriptor that UniqueLocal frees.
  UniqueLocal copy(LocalAlloc(LMEM_FIXED, GetSecurityDescriptorLength(given)));
  if (copy) std::memcpy(copy.Get(), given, GetSecurityDescriptorLength(given));
  DestroyPrivateObjectSecurity(&given);
  BOOL present = FALSE, defaulted = FALSE;
  if (!copy || !GetSecurityDescriptorDacl(copy.Get(), &present, &dacl, &defaulted) || !present) dacl = nullptr;
  return copy;
}

}  // namespace

bool InheritedFromElsewhere(const ACL* dacl, const ACL* given) {
  if (given == nullptr) return false;
  const std::vector<const ACE_HEADER*> own = Entries(dacl, true), folders = Entries(given, true);
  if (own.size() != folders.size()) return true;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own[i]->AceSize != folders[i]->AceSize || std::memcmp(own[i], folders[i], own[i]->AceSize) != 0) return true;
  }
  return false;
}

bool FileProtection::Read(const std::wstring& file, const std::wstring& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                            &owner_, &group_, &dacl_, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  descriptor_.Reset(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) return false;
  protected_dacl_ = (control & SE_DACL_PROTECTED) != 0;
  // No DACL at all grants everything: that is the file's own too.
  own_permissions_ = protected_dacl_ || dacl_ == nullptr || Entries(dacl_, true).size() != Entries(dacl_, false).size();
  if (!protected_dacl_ && dacl_ != nullptr) {
    PACL given = nullptr;
    const UniqueLocal given_owner = GivenByFolder(folder, given);
    from_elsewhere_ = InheritedFromElsewhere(dacl_, given);  // only Windows tells: Wine gives no DACL
    own_permissions_ = own_permissions_ || from_elsewhere_;
  }
  other_owner_ = owner_ == nullptr || !IsOwnDefaultOwner(owner_);
  if (from_elsewhere_) {
    // Its entries made explicit, so that the folder's inheritance doesn't replace them.
    made_own_.assign(reinterpret_cast<const char*>(dacl_), dacl_->AclSize);
    auto* acl = reinterpret_cast<ACL*>(made_own_.data());
    for (DWORD i = 0; i < acl->AceCount; ++i) {
      void* ace = nullptr;
      if (GetAce(acl, i, &ace)) static_cast<ACE_HEADER*>(ace)->AceFlags &= ~INHERITED_ACE;
    }
  }
  return true;
}

SECURITY_ATTRIBUTES* FileProtection::Attributes() {
  if (!MustCarry()) return nullptr;
  PACL dacl = from_elsewhere_ ? reinterpret_cast<ACL*>(made_own_.data()) : dacl_;
  const bool protect = protected_dacl_ || from_elsewhere_;
  if (!(InitializeSecurityDescriptor(&new_descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&new_descriptor_, TRUE, dacl, FALSE) &&
        SetSecurityDescriptorControl(&new_descriptor_, SE_DACL_PROTECTED, protect ? SE_DACL_PROTECTED : 0) &&
        (!other_owner_ || (SetSecurityDescriptorOwner(&new_descriptor_, owner_, FALSE) &&
                           SetSecurityDescriptorGroup(&new_descriptor_, group_, FALSE))))) {
    return nullptr;
  }
  attributes_ = {sizeof attributes_, &new_descriptor_, FALSE};
  return &attributes_;
}

bool FileProtection::Reapply(const std::wstring& file) {
  if (!MustCarry()) return true;
  PACL dacl = from_elsewhere_ ? reinterpret_cast<ACL*>(made_own_.data()) : dacl_;
  // An inherited set of permissions stays inherited from the folder; an explicit one is kept.
  const SECURITY_INFORMATION inheritance =
      protected_dacl_ || from_elsewhere_ ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
  std::wstring name = file;
  return SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr, dacl,
                               nullptr) == ERROR_SUCCESS;
}
