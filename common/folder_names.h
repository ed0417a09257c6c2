#pragma once
// File names of a folder compared without regard to case, as a log copied
// from a FAT stick or renamed by hand may have them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

// The regular files of the folder named `name` in any case: the one spelled
// exactly so first, then the others in ascending order. None when the
// folder cannot be read.
std::vector<std::string> NamesInAnyCase(const std::filesystem::path& folder, std::string_view name);

struct NameInFolder {
  std::string name;                     // the name to read and write
  std::vector<std::string> passed_over;  // files differing from it only in case
};

// The name to use for the file `name` of the folder: the one file of that
// name in another case when it is the only one; else the name as given
// (whatever is there under it, or nothing), passing over the others.
NameInFolder FindNameInAnyCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace zvk
