// The folders of zvklog/ are layers: a folder includes only folders of the
// layers below it, or of its own layer as long as no includes lead back to
// it. Read from the sources' #include lines, so that the order stays.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Lowest first. What is directly in zvklog/ (main.cpp) is above them all.
const std::map<std::string, int> kLayerOf = {
    {"model", 1},    {"screens", 2},  {"scoring", 3}, {"log", 3},   {"datetime", 3}, {"cw", 3},
    {"trainer", 3},  {"rig", 3},      {"setup", 3},   {"quit", 3},  {"net", 3},  {"entry", 4},    {"startup", 5},
};
constexpr int kTopLayer = 6;

// Includes that may still run up a layer, each with its reason.
struct UpwardInclude {
  const char* from;  // the folder that includes
  const char* to;    // the folder of a higher layer
  const char* reason;
};
// None today; an entry names the two folders and why the include cannot
// go yet, and the check fails once it is no longer needed.
const std::vector<UpwardInclude> kUpwardIncludes = {};
constexpr std::size_t kMostUpwardIncludes = 3;

struct Include {
  std::string file;  // below zvklog/
  int line;
  std::string to;  // the folder included
};

// The folder of a file below zvklog/; empty for one directly in it.
std::string FolderOf(const fs::path& relative) {
  return std::distance(relative.begin(), relative.end()) > 1 ? relative.begin()->string() : std::string();
}

int LayerOf(const std::string& folder) {
  if (folder.empty()) return kTopLayer;
  auto it = kLayerOf.find(folder);
  return it == kLayerOf.end() ? 0 : it->second;
}

fs::path SourceRoot() { return fs::path(ZVK_SOURCE_DIR) / "zvklog"; }

// Every include of another folder of zvklog/, by including folder.
std::map<std::string, std::vector<Include>> IncludesBetweenFolders() {
  const std::string marker = "#include \"zvklog/";
  std::map<std::string, std::vector<Include>> includes;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), SourceRoot());
    const std::string from = FolderOf(relative);
    std::ifstream file(entry.path());
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
      if (!text.starts_with(marker)) continue;
      const std::string rest = text.substr(marker.size());
      const auto slash = rest.find('/');
      if (slash == std::string::npos) continue;
      const std::string to = rest.substr(0, slash);
      if (to != from) includes[from].push_back({relative.string(), line, to});
    }
  }
  return includes;
}

bool IsListedUpward(const std::string& from, const std::string& to) {
  return std::any_of(kUpwardIncludes.begin(), kUpwardIncludes.end(),
                     [&](const UpwardInclude& u) { return from == u.from && to == u.to; });
}

TEST(Layers, EveryFolderHasItsLayer) {
  for (const auto& entry : fs::directory_iterator(SourceRoot())) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_NE(LayerOf(folder), 0) << "zvklog/" << folder << " has no layer in this test";
  }
}

TEST(Layers, NoIncludeRunsUpALayer) {
  ASSERT_LE(kUpwardIncludes.size(), kMostUpwardIncludes);
  std::set<std::pair<std::string, std::string>> used;
  for (const auto& [from, includes] : IncludesBetweenFolders()) {
    for (const Include& inc : includes) {
      if (LayerOf(inc.to) <= LayerOf(from)) continue;
      if (IsListedUpward(from, inc.to)) {
        used.insert({from, inc.to});
        continue;
      }
      ADD_FAILURE() << "zvklog/" << inc.file << ":" << inc.line << " includes zvklog/" << inc.to
                    << "/, a higher layer";
    }
  }
  for (const UpwardInclude& u : kUpwardIncludes)
    EXPECT_TRUE(used.count({u.from, u.to})) << u.from << " -> " << u.to << " is listed but no longer needed";
}

TEST(Layers, FoldersIncludeEachOtherWithoutACycle) {
  std::map<std::string, std::set<std::string>> uses;
  std::map<std::string, std::string> example;  // "from>to": a file that makes the arrow
  for (const auto& [from, includes] : IncludesBetweenFolders()) {
    for (const Include& inc : includes) {
      if (from.empty() || IsListedUpward(from, inc.to)) continue;
      uses[from].insert(inc.to);
      example.emplace(from + ">" + inc.to, inc.file);
    }
  }
  // Depth first; a folder met again while it is on the path closes a cycle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : uses[folder]) {
      if (state[next] == 1) {
        std::string cycle;
        auto start = std::find(path.begin(), path.end(), next);
        for (auto it = start; it != path.end(); ++it) {
          const std::string& to = std::next(it) == path.end() ? next : *std::next(it);
          cycle += *it + " -> " + to + " (" + example[*it + ">" + to] + ")  ";
        }
        ADD_FAILURE() << "a cycle: " << cycle;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, layer] : kLayerOf)
    if (state[folder] == 0) visit(folder);
}

}  // namespace
