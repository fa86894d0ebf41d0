// libFuzzer target: the events file and one picture, as a damaged recording
// would give them. The first four bytes say how long the events part is.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "run/recording_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::size_t split = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::size_t>(data[3]) << 24);
    const std::span<const std::uint8_t> rest(data + 4, size - 4);
    split = split > rest.size() ? rest.size() : split;
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), split);
    pelmora::EventsRead read = pelmora::readRecordingEvents(text);
    if (!read.error.empty() || read.pictureCount == 0) return 0;
    (void)pelmora::readRecordingPicture(*read.recording, 0, rest.subspan(split));
    return 0;
}
