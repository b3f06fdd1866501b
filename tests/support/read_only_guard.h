#pragma once
// Makes a file or folder read-only for this process for the life of the object: by its
// mode, and for a user whom modes do not stop (root) by the file system's immutable
// flag. works() says whether it took; tests skip when it did not.

#include <filesystem>

namespace ma::test {

class ReadOnlyGuard {
 public:
  explicit ReadOnlyGuard(std::filesystem::path path);
  ~ReadOnlyGuard();
  ReadOnlyGuard(const ReadOnlyGuard&) = delete;
  ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;
  bool works() const { return works_; }

 private:
  bool StillWritable(bool folder) const;
  bool SetImmutable(bool on) const;

  std::filesystem::path path_;
  std::filesystem::perms mode_{};
  bool immutable_ = false;
  bool works_ = false;
};

}  // namespace ma::test
