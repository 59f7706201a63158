#include "dialogue.hpp"

// motion_plan asks for a robot's maximum safe speed and an alien planet's
// population, prints the five-line motion plan whose shape encodes the
// population, and waits for a key and ENTER before it ends.
int main()
{
    return run_dialogue();
}
