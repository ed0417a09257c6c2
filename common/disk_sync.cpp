// Nothing else belongs in this file: a test stand-in replaces it whole.
#include "common/disk_sync.h"

#include <unistd.h>

namespace zvk {

int SyncToDisk(int fd) { return ::fsync(fd); }

}  // namespace zvk
