#pragma once
// The one place where the file layer waits for the disk. Every sync of a
// durable write (a replacement's new file, an append, a folder after a
// rename or a new name) goes through SyncToDisk.
//
// Its definition sits alone in disk_sync.cpp, so that a test executable can
// link a stand-in of its own (tests/support/counted_syncs.cpp): the linker
// then never takes this one from the library. The stand-in checks the
// descriptor and counts the syncs instead of waiting for the disk.
namespace zvk {

// fsync(fd): 0, or -1 with errno set.
int SyncToDisk(int fd);

}  // namespace zvk
