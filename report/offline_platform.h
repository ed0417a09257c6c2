#pragma once
// The platform of a program that runs without a terminal and only reads
// and writes files of one folder: nothing is shown, no key ever comes,
// nothing sounds and nothing is keyed. The logger's scoring runs on it.
#include <filesystem>
#include <memory>

#include "platform/platform.h"

namespace zvk::report {

class OfflinePlatform {
 public:
  explicit OfflinePlatform(std::filesystem::path folder);
  ~OfflinePlatform();
  OfflinePlatform(const OfflinePlatform&) = delete;
  OfflinePlatform& operator=(const OfflinePlatform&) = delete;

  platform::Platform& platform() { return platform_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  platform::Platform platform_;
};

}  // namespace zvk::report
