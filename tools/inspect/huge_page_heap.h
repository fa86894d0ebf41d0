#pragma once

namespace pelmora::inspect {

// Asks that this process's heap be backed by huge pages where the system
// offers them on request (Linux with glibc, transparent huge pages in
// "madvise" or "always" mode); elsewhere it does nothing. An inspection
// fills about 4 MB of fresh heap (the decoded capture alone is 1.9 MB), which
// in 4 KiB pages costs some 700 page faults, more than all the rest of its
// work; in 2 MiB pages it costs two or three. Call it first thing in main.
void preferHugePagesForTheHeap();

}  // namespace pelmora::inspect
