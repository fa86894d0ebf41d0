// pelmora-inspect: shows how Pelmora reads a capture of the game window and
// which pairs it would click, for people whose board is misrecognised.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "huge_page_heap.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int inspect(const std::vector<std::string>& args) {
    pelmora::inspect::preferHugePagesForTheHeap();
    const int code = pelmora::inspect::runInspect(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}

}  // namespace

#ifdef _WIN32

namespace {

std::string utf8FromWide(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

}  // namespace

// The arguments as UTF-16: main's ANSI ones lose every character of a file
// name outside the system's code page (棋盘.bmp on an English Windows).
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(utf8FromWide(argv[i]));
    return inspect(args);
}

#else

int main(int argc, char** argv) {
    return inspect(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
}

#endif
