/*
 * Looks up a folder's files by name without regard to case, and settles which name to use when
 * several match.
 */
#include "common/folder_names.h"

#include <algorithm>
#include <system_error>

#include "common/text.h"

namespace zvk {

std::vector<std::string> NamesInAnyCase(const std::filesystem::path& folder, std::string_view name) {
  const std::string wanted = UpCaseText(name);
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    std::string found = it->path().filename().string();
    if (UpCaseText(found) == wanted && it->is_regular_file(ignored)) names.push_back(found);
  }
  std::sort(names.begin(), names.end());
  auto exact = std::find(names.begin(), names.end(), name);
  // Rotating keeps the others sorted: for Log, the names LOG, Log, log become Log, LOG, log.
  if (exact != names.end()) std::rotate(names.begin(), exact, exact + 1);
  return names;
}

NameInFolder FindNameInAnyCase(const std::filesystem::path& folder, std::string_view name) {
  auto names = NamesInAnyCase(folder, name);
  std::error_code ignored;
  // symlink_status does not follow a link, so a folder or a dangling link under the exact name
  // counts as there too.
  const bool exact_there =
      std::filesystem::exists(std::filesystem::symlink_status(folder / name, ignored));
  if (!exact_there && names.size() == 1) return {names.front(), {}};
  std::erase(names, std::string(name));
  // A single match in another case has returned above, so without the exact name there are none or
  // at least two left.
  return {std::string(name), names.size() > (exact_there ? 0 : 1) ? names : std::vector<std::string>{}};
}

}  // namespace zvk
