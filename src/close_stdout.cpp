// Checking standard output once, at exit: the last flush and the close
// are where a full disk or a closed pipe shows.
#include "close_stdout.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Whether the output arrived is judged once, at exit: a failed write leaves
// the stream's error flag set, and bytes still buffered only meet the disk
// or the pipe on the last flush and the close, which can fail on their own.
bool close_stdout(const char* program, int write_error)
{
    if (std::fflush(stdout) != 0 && write_error == 0)
        write_error = errno;
    bool failed = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 && !failed) {
        write_error = errno;
        failed = true;
    }
    if (!failed)
        return true;
    // Standard error is the last place to report to; its own failure is moot.
    if (write_error != 0)
        (void)std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(write_error));
    else
        (void)std::fprintf(stderr, "%s: write error\n", program);
    return false;
}
