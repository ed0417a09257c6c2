#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvk::testing {

// A fresh folder under the system's temporary folder, removed with its files.
class TempFolder {
 public:
  // InMemory puts it on the memory file system where there is one, for
  // callers that sync files thousands of times (fuzzers).
  enum class Place { Disk, InMemory };
  explicit TempFolder(Place place = Place::Disk);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes the bytes as they are.
  void Write(std::string_view name, std::string_view bytes) const;
  // Writes the lines, each ended by CR LF.
  void WriteLines(std::string_view name, const std::vector<std::string>& lines) const;
  bool Exists(std::string_view name) const;
  // The file's bytes; empty when it does not exist.
  std::string Read(std::string_view name) const;
  // The file split at CR LF (or LF).
  std::vector<std::string> ReadLines(std::string_view name) const;
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path path_;
};

}  // namespace zvk::testing
