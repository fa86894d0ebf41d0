#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "run/recording.h"

namespace pelmora {

// A recording on disk (docs/recording.md): one folder holding events.txt,
// UTF-8 text with CRLF line ends, and the pictures look-0000.bmp,
// look-0001.bmp, ... (24-bit BMP files that pelmora-inspect reads).

inline constexpr const char* kRecordingEventsName = "events.txt";
inline constexpr const char* kRecordingHeader = "Pelmora flight recording 1";
// What a reader takes at most: far beyond what the recorder's bounds let
// through, so that a hand-made file cannot make it allocate without end.
inline constexpr std::size_t kMaxEventsBytes = 64u * 1024u * 1024u;
inline constexpr std::int32_t kMaxRecordingPictures = 1000;
inline constexpr std::int32_t kMaxRecordingCalls = 2'000'000;
inline constexpr std::int32_t kMaxPictureSide = 2048;
inline constexpr std::size_t kMaxPictureBytes = 16u * 1024u * 1024u;

std::string recordingPictureName(std::int32_t index);

std::string recordingEventsText(const Recording& recording);
// The picture as a 24-bit BMP, rows from the bottom.
std::vector<std::uint8_t> recordingPictureBmp(const Bitmap& picture);

// The events file read back, or why not. The pictures are not read: error
// is empty and pictureCount says how many files it names.
struct EventsRead {
    std::optional<Recording> recording;  // calls and start; pictures empty
    std::int32_t pictureCount = 0;
    std::string error;  // in English, for the developer: "line 12: ..."
};
EventsRead readRecordingEvents(std::string_view text);

// Decodes picture `index` of a recording whose events were read, and checks
// that every capture that names it fits inside it. An error, or "".
std::string readRecordingPicture(Recording& recording, std::int32_t index, std::span<const std::uint8_t> bytes);

// The status's name in events.txt, e.g. "ClicksNotTaken"; nullopt for a
// name that is none.
const char* statusName(Status status);
std::optional<Status> statusNamed(std::string_view name);

}  // namespace pelmora
