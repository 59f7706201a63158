// Checking standard output once, at exit, for every program.
#ifndef MOTION_PLAN_CLOSE_STDOUT_HPP
#define MOTION_PLAN_CLOSE_STDOUT_HPP

// Flushes and closes standard output, once, at exit, and reports on
// standard error ("program: write error: reason") when anything written to
// it was lost.  write_error is the errno of an earlier failed write, or 0:
// the stream's error flag outlives a failed flush, but errno does not.
// Returns false when output was lost.
bool close_stdout(const char* program, int write_error);

#endif
