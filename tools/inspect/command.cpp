#include "command.h"

#include <optional>

#include "capture_file.h"
#include "inspection.h"
#include "report.h"

namespace pelmora::inspect {

namespace {

constexpr const char* kUsage =
    "Usage: pelmora-inspect [--json] CAPTURE.bmp\n"
    "Shows how Pelmora reads a BMP capture of the game window (pixel (0, 0) =\n"
    "the window's top-left corner): the tile type it gives every cell, then the\n"
    "pairs a run would remove, with click points relative to the window.\n"
    "The capture must be an uncompressed 24- or 32-bit BMP that covers the\n"
    "board (the game's whole 800 x 600 window, as a screenshot of it gives).\n"
    "  --json  print one JSON object instead of text\n";

struct Options {
    bool json = false;
    bool help = false;
    std::string path;
};

std::optional<Options> parseArgs(const std::vector<std::string>& args) {
    Options options;
    bool havePath = false;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--help" || arg == "-h") {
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
    const std::optional<CaptureFile> capture = openCaptureFile(options->path, err);
    if (!capture) return kExitUsageOrInput;
    const std::optional<Inspection> inspection = inspectCapture(capture->bytes());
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
