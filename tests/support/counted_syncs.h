#pragma once
// The stand-in for the file layer's SyncToDisk that unit tests and fuzz
// targets link: it checks the descriptor as fsync would and counts the
// sync, without waiting for the disk. A test about syncs records which
// files and folders were synced while a SyncRecorder lives.
#include <string>
#include <vector>

namespace zvk::testing {

// Syncs asked for since the process started.
long SyncsSoFar();

// Records the path of every file or folder synced while it lives (the
// path the descriptor has at the moment of the sync). One at a time.
class SyncRecorder {
 public:
  SyncRecorder();
  ~SyncRecorder();
  SyncRecorder(const SyncRecorder&) = delete;
  SyncRecorder& operator=(const SyncRecorder&) = delete;

  std::vector<std::string> Paths() const;
};

}  // namespace zvk::testing
