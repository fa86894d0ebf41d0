// pelmora-inspect: shows how Pelmora reads a capture of the game window and
// which pairs it would click, for people whose board is misrecognised.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "huge_page_heap.h"

int main(int argc, char** argv) {
    pelmora::inspect::preferHugePagesForTheHeap();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const int code = pelmora::inspect::runInspect(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
