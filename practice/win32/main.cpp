// pelmora-practice: the practice game that Pelmora plays.
#include <string>
#include <vector>

#include "run_practice.h"
#include "wide_files.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(practice::toUtf8(argv[i]));
    return practice::runPractice(args);
}
