#include "command.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "board_reading.h"
#include "report.h"

namespace pelmora::inspect {

namespace {

constexpr const char* kUsage =
    "Usage: pelmora-inspect [--json] CAPTURE.bmp\n"
    "Shows how Pelmora reads a BMP capture of the game window (pixel (0, 0) =\n"
    "the window's top-left corner): the typeId of every cell, then the pairs\n"
    "its ticks would remove, with click points relative to the window.\n"
    "  --json  print one JSON object instead of text\n";

// The largest BMP a capture can be: 16384 x 16384 pixels of 4 bytes, plus headers.
constexpr std::size_t kMaxFileSize = std::size_t{16384} * 16384 * 4 + 4096;

struct Options {
    bool json = false;
    bool help = false;
    std::string path;
};

// Reads every argument before deciding, so a bad one after --help still gives nullopt. A repeated
// --json is harmless.
std::optional<Options> parseArgs(const std::vector<std::string>& args) {
    Options options;
    bool havePath = false;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help is only noted here; runInspect checks it before the path, so it wins over a
            // capture given beside it.
            options.help = true;
        } else if (arg.empty() || arg[0] == '-' || havePath) {
            return std::nullopt;
        } else {
            options.path = arg;
            havePath = true;
        }
    }
    if (!havePath && !options.help) return std::nullopt;
    return options;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads the whole file, or says on err why it could not.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::ostream& err) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        err << "pelmora-inspect: cannot open " << path << ": " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (bytes.size() + got > kMaxFileSize) {
            err << "pelmora-inspect: " << path << " is too large to be a capture of the game window\n";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        err << "pelmora-inspect: cannot read " << path << ": " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int runInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = parseArgs(args);
    if (!options) {
        err << kUsage;
        return kExitUsageOrInput;
    }
    if (options->help) {
        out << kUsage;
        return kExitOk;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readFile(options->path, err);
    if (!bytes) return kExitUsageOrInput;
    const std::optional<Inspection> inspection = inspectCapture(*bytes);
    if (!inspection) {
        err << "pelmora-inspect: " << options->path
            << " is not a BMP image it can read (it needs an uncompressed 24- or 32-bit BMP)\n";
        return kExitUsageOrInput;
    }
    if (options->json) {
        writeJson(out, *inspection);
    } else {
        writeText(out, *inspection);
    }
    return kExitOk;
}

}  // namespace pelmora::inspect
