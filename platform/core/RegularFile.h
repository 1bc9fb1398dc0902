// Opening a path for reading only when it names a regular file. A FIFO would
// block the opening (and every read) until some other program writes to it, a
// device such as /dev/zero never ends, and a folder has no bytes: none of them
// is a picture or a document, so they fail at once.
#pragma once

// A descriptor for reading (blocking reads, closed on exec), or -1 with errno
// set: EISDIR for a folder, EACCES for any other file that is not regular.
int OpenRegularFileForReading(const char* path);
