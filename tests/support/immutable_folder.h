#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zvk::testing {

// Makes a folder immutable for its lifetime: no file in it can be created,
// replaced or renamed, not even by root, who runs the tests in CI.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::filesystem::path& folder) : folder_(folder.string()) {
    made_ = std::system(("chattr +i '" + folder_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~ImmutableFolder() {
    if (made_) std::system(("chattr -i '" + folder_ + "'").c_str());
  }
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  bool made() const { return made_; }

 private:
  std::string folder_;
  bool made_ = false;
};

}  // namespace zvk::testing
