// The console dialogue: two prompts, two reads, the plan, and the pause.
#ifndef MOTION_PLAN_DIALOGUE_HPP
#define MOTION_PLAN_DIALOGUE_HPP

#include <cstdio>

// The whole dialogue on standard input and output, with the exit status:
// 0, or 1 when the output could not be written.
int run_dialogue();

// The same dialogue on any pair of streams, so that it can be driven from
// memory.  Returns the errno of the first write that failed, 0 when every
// write went out; the streams are left open.
int run_dialogue_on(std::FILE* in, std::FILE* out);

#endif
