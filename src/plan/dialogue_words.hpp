// The dialogue's own words: motion_plan writes them, and the plan reader
// knows to skip them when it is given motion_plan's whole output.
#ifndef MOTION_PLAN_DIALOGUE_WORDS_HPP
#define MOTION_PLAN_DIALOGUE_WORDS_HPP

inline constexpr char speed_prompt[] = "Please enter the maximum safe speed for the robot: ";
inline constexpr char population_prompt[] = "Please enter the population of the alien planet: ";
inline constexpr char closing_message[] = "Hit any key and press ENTER to continue..";

#endif
