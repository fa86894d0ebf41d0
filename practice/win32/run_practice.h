#pragma once

#include <string>
#include <vector>

namespace practice {

// The whole practice game for the command-line arguments (UTF-8, without the
// program name): reads the options, deals or loads the board, and either
// prints it, saves its picture, or opens the game window until it closes.
// Returns the exit code; errors go to standard error.
int runPractice(const std::vector<std::string>& args);

}  // namespace practice
