// What plan_svg and plan_decode share at their edges: the arguments they
// take, reading their whole input, and the failures they report.
#ifndef MOTION_PLAN_COMMAND_LINE_HPP
#define MOTION_PLAN_COMMAND_LINE_HPP

#include <cstdio>
#include <string>

// Reads all of in into text; returns why it could not, or "".  Input longer
// than any plan is refused rather than read whole.
std::string read_input(std::FILE* in, std::string& text);

// Writes "program: why" on standard error; returns exit status 1.
int fail(const char* program, const std::string& why);

// Writes text on standard output and closes it; returns the exit status,
// 0, or 1 when the text was lost.
int write_output(const char* program, const std::string& text);

#endif
