#pragma once
// Files the game writes (the store, its log, screenshots, recordings): only a
// regular file is ever created, replaced or appended to. A device, a folder or
// a FIFO under that name is refused with a reason, and is never opened in a way
// that could block (a FIFO with no reader) or harm it (/dev/null renamed).
#include <string>

namespace Platform {

// Empty when path may be written: nothing is there yet, or a regular file (a
// link to one counts). Otherwise a reason such as "it is a folder, not a regular file".
std::string OutputPathProblem(const std::string& path);

// Opens path for appending (creating it), never blocking, and checks what was
// opened is a regular file. Returns a file descriptor, or -1 with why filled.
int OpenForAppend(const std::string& path, std::string& why);

// Writes bytes to path whole: into a temporary file beside it, checked to the
// last byte and flushed, then renamed over it. On any failure path is left as
// it was and why says what went wrong.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& why);

}  // namespace Platform
