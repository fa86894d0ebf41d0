#include "run/recording_format.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/bmp_decode.h"

namespace pelmora {

namespace {

constexpr std::array kStatusNames{
    "PressToStart",
    "NoGame",
    "GameMinimized",
    "BoardOffScreen",
    "BoardCovered",
    "BoardNotShown",
    "OwnWindowCovers",
    "SpeedNotValid",
    "GameClosedWhileClicking",
    "GameMinimizedWhileClicking",
    "CoveredWhileClicking",
    "WaitingForBoard",
    "NoPairLeft",
    "GameElevated",
    "GameScaled",
    "NotABoard",
    "BoardOutOfReach",
    "BoardNotReadable",
    "ClicksNotTaken",
    "BoardReportSaved",
    "BoardReportNotSaved",
    "SettingsElsewhere",
    "SettingsFileTooLarge",
    "SettingsNotSaved",
    "Hinting",
    "TilesFaceDown",
    "BoardDimmed",
    "TilesMovedUnderBacks",
    "BoardTooDark",
    "RecordingSaved",
};
// One name per status, in the enum's order: a status added without its name
// would shift every name after it in the events file.
static_assert(kStatusNames.size() == static_cast<std::size_t>(Status::RecordingSaved) + 1);

constexpr std::array kLookKindNames{"Same", "Updated", "NewBoard", "Unsettled", "Covered", "Closed", "Minimized"};

// Far beyond any coordinate, count or time a desktop gives (a day in
// microseconds is 8.6e10), far inside an int64.
constexpr std::int64_t kLargestValue = 1'000'000'000'000'000;
constexpr std::int32_t kModelCells = 209;

struct CallShape {
    const char* name;
    std::int32_t values;
};

constexpr std::array<CallShape, kDesktopCallKinds> kCalls{{
    {"find", 1},
    {"view", 11},
    {"at", 3},
    {"over", 6},
    {"onscreen", 5},
    {"moveoff", 1},
    {"capture", 6},
    {"answers", 2},
    {"click", 4},
    {"pointer", 2},
    {"press", 1},
    {"dropped", 1},
    {"input", 1},
    {"wait", 1},
    {"clock", 1},
    {"hint", 8},
    {"hidehint", 0},
    {"restart", 1},
    {"verdict", 4 + kModelCells},
    {"stop", 2},
}};

void appendNumber(std::string& text, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), end);
}

class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    std::int64_t number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::int64_t number_ = 0;
};

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        if (at > start) found.push_back(line.substr(start, at - start));
    }
    return found;
}

std::optional<std::int64_t> number(std::string_view word) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    if (value > kLargestValue || value < -kLargestValue) return std::nullopt;
    return value;
}

std::string at(const Lines& lines, std::string_view what) {
    return "events.txt line " + std::to_string(lines.number()) + ": " + std::string(what);
}

template <std::size_t N>
std::optional<std::int64_t> indexIn(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

// "key value" header lines, in this order.
std::string readStart(Lines& lines, RecordingStart& start, std::int64_t& calls, std::int64_t& pictures) {
    std::string_view line;
    if (!lines.next(line) || line != kRecordingHeader)
        return "not a Pelmora recording: events.txt does not begin with \"" + std::string(kRecordingHeader) + "\"";
    const std::array<const char*, 7> keys{"pelmora", "period", "stopWhenDone", "hinting",
                                          "trimmed", "calls",  "pictures"};
    for (const char* key : keys) {
        if (!lines.next(line)) return at(lines, "the file ends inside its header");
        const std::vector<std::string_view> parts = words(line);
        if (parts.size() != 2 || parts[0] != key) return at(lines, "expected \"" + std::string(key) + " VALUE\"");
        if (parts[0] == std::string_view("pelmora")) {
            if (parts[1].size() > 64) return at(lines, "the version is longer than 64 characters");
            start.pelmoraVersion = std::string(parts[1]);
            continue;
        }
        const std::optional<std::int64_t> value = number(parts[1]);
        if (!value || *value < 0) return at(lines, "\"" + std::string(key) + "\" needs a number of 0 or more");
        const std::string_view name = key;
        const bool flag = name == "stopWhenDone" || name == "hinting" || name == "trimmed";
        if (flag && *value > 1) return at(lines, "\"" + std::string(key) + "\" is 0 or 1");
        if (name == "period" && *value > 60000) return at(lines, "the period is more than 60000 ms");
        if (name == "period") start.periodMs = static_cast<std::int32_t>(*value);
        if (name == "stopWhenDone") start.stopWhenDone = *value == 1;
        if (name == "hinting") start.hinting = *value == 1;
        if (name == "trimmed") start.trimmed = *value == 1;
        if (name == "calls") calls = *value;
        if (name == "pictures") pictures = *value;
    }
    if (calls > kMaxRecordingCalls)
        return "events.txt names more than " + std::to_string(kMaxRecordingCalls) + " calls";
    if (pictures > kMaxRecordingPictures)
        return "events.txt names more than " + std::to_string(kMaxRecordingPictures) + " pictures";
    return "";
}

// What a value may be, call by call: flags 0 or 1, a picture index among
// the pictures named, a status among those there are.
std::string checkValues(const RecordedCall& call, std::int64_t pictures) {
    const std::vector<std::int64_t>& v = call.values;
    const auto flag = [&](std::size_t i) { return v[i] == 0 || v[i] == 1; };
    switch (call.call) {
        case DesktopCall::View:
            for (std::size_t i : {0u, 1u, 2u, 9u, 10u})
                if (!flag(i)) return "a view's flags are 0 or 1";
            break;
        case DesktopCall::OnScreen:
            if (!flag(4)) return "an onscreen answer is 0 or 1";
            break;
        case DesktopCall::MoveOff:
        case DesktopCall::Restart:
            if (!flag(0)) return "the answer is 0 or 1";
            break;
        case DesktopCall::Answers:
            if (!flag(1)) return "an answers answer is 0 or 1";
            break;
        case DesktopCall::Click:
            if (!flag(3)) return "a click's answer is 0 or 1";
            break;
        case DesktopCall::Over:
            if (v[4] < 0 || v[5] < 0 || v[4] + v[5] > 1000) return "a count of windows over the board is 0 to 1000";
            break;
        case DesktopCall::Capture:
            if (!flag(0)) return "a capture's source is 0 (screen) or 1 (window image)";
            if (v[1] < 0 || v[2] < 0 || v[3] <= v[1] || v[4] <= v[2] || v[3] > kMaxPictureSide ||
                v[4] > kMaxPictureSide)
                return "a capture's area must lie within 0..2048 and not be empty";
            if (v[5] < -1 || v[5] >= pictures) return "a capture names a picture that is not in the recording";
            break;
        case DesktopCall::Verdict:
            if (v[0] < 0 || v[0] >= static_cast<std::int64_t>(kLookKindNames.size())) return "unknown verdict";
            break;
        case DesktopCall::Stop:
            if (v[0] < 0 || v[0] >= static_cast<std::int64_t>(kStatusNames.size())) return "unknown status";
            if (!flag(1)) return "a stop's doubt is 0 or 1";
            break;
        default: break;
    }
    return "";
}

std::string readCall(std::string_view line, std::int64_t pictures, std::int64_t lastUs, RecordedCall& call) {
    const std::vector<std::string_view> parts = words(line);
    if (parts.size() < 2) return "expected \"TIME CALL VALUES...\"";
    const std::optional<std::int64_t> time = number(parts[0]);
    if (!time || *time < 0) return "the time is not a number of 0 or more";
    if (*time < lastUs) return "the time goes back";
    std::int32_t kind = -1;
    for (std::int32_t k = 0; k < kDesktopCallKinds; ++k)
        if (parts[1] == kCalls[static_cast<std::size_t>(k)].name) kind = k;
    if (kind < 0) return "unknown call \"" + std::string(parts[1].substr(0, 32)) + "\"";
    call.call = static_cast<DesktopCall>(kind);
    call.atUs = *time;
    const std::size_t wanted = static_cast<std::size_t>(kCalls[static_cast<std::size_t>(kind)].values);
    if (parts.size() - 2 != wanted) {
        // Appended piece by piece: GCC 12 takes "x" + a string for an overlapping copy.
        std::string problem = "\"";
        problem += parts[1];
        problem += "\" needs ";
        problem += std::to_string(wanted);
        problem += " values, has ";
        problem += std::to_string(parts.size() - 2);
        return problem;
    }
    call.values.clear();
    call.values.reserve(wanted);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        std::optional<std::int64_t> value = number(parts[i]);
        // The verdict and the stop name their kind in words.
        if (i == 2 && call.call == DesktopCall::Verdict) value = indexIn(kLookKindNames, parts[i]);
        if (i == 2 && call.call == DesktopCall::Stop) value = indexIn(kStatusNames, parts[i]);
        if (!value) return "value " + std::to_string(i - 1) + " is not valid";
        call.values.push_back(*value);
    }
    return checkValues(call, pictures);
}

void putLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

const char* desktopCallName(DesktopCall call) { return kCalls[static_cast<std::size_t>(call)].name; }
std::int32_t desktopCallValues(DesktopCall call) { return kCalls[static_cast<std::size_t>(call)].values; }

const char* statusName(Status status) {
    const auto index = static_cast<std::size_t>(status);
    return index < kStatusNames.size() ? kStatusNames[index] : "?";
}

std::optional<Status> statusNamed(std::string_view name) {
    const std::optional<std::int64_t> index = indexIn(kStatusNames, name);
    if (!index) return std::nullopt;
    return static_cast<Status>(*index);
}

std::string recordingPictureName(std::int32_t index) {
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "look-%04d.bmp", index);
    return name.data();
}

std::string recordingEventsText(const Recording& recording) {
    const RecordingStart& s = recording.start;
    std::string text = std::string(kRecordingHeader) + "\r\n";
    text += "pelmora " + (s.pelmoraVersion.empty() ? std::string("?") : s.pelmoraVersion) + "\r\n";
    text += "period " + std::to_string(s.periodMs) + "\r\n";
    text += std::string("stopWhenDone ") + (s.stopWhenDone ? "1" : "0") + "\r\n";
    text += std::string("hinting ") + (s.hinting ? "1" : "0") + "\r\n";
    text += std::string("trimmed ") + (s.trimmed ? "1" : "0") + "\r\n";
    text += "calls " + std::to_string(recording.calls.size()) + "\r\n";
    text += "pictures " + std::to_string(recording.pictures.size()) + "\r\n";
    for (const RecordedCall& call : recording.calls) {
        appendNumber(text, call.atUs);
        text += ' ';
        text += desktopCallName(call.call);
        for (std::size_t i = 0; i < call.values.size(); ++i) {
            text += ' ';
            if (i == 0 && call.call == DesktopCall::Verdict) {
                text += kLookKindNames[static_cast<std::size_t>(call.values[0])];
            } else if (i == 0 && call.call == DesktopCall::Stop) {
                text += statusName(static_cast<Status>(call.values[0]));
            } else {
                appendNumber(text, call.values[i]);
            }
        }
        text += "\r\n";
    }
    return text;
}

EventsRead readRecordingEvents(std::string_view text) {
    EventsRead read;
    if (text.size() > kMaxEventsBytes) {
        read.error = "events.txt is larger than " + std::to_string(kMaxEventsBytes / (1024 * 1024)) + " MiB";
        return read;
    }
    Recording recording;
    Lines lines(text);
    std::int64_t calls = 0;
    std::int64_t pictures = 0;
    read.error = readStart(lines, recording.start, calls, pictures);
    if (!read.error.empty()) return read;
    recording.calls.reserve(static_cast<std::size_t>(std::min<std::int64_t>(calls, 4096)));
    std::string_view line;
    std::int64_t lastUs = 0;
    while (lines.next(line)) {
        if (line.empty() && lines.number() > 0) continue;
        if (static_cast<std::int64_t>(recording.calls.size()) == calls) {
            read.error = at(lines, "more calls than the header's " + std::to_string(calls));
            return read;
        }
        RecordedCall call;
        const std::string problem = readCall(line, pictures, lastUs, call);
        if (!problem.empty()) {
            read.error = at(lines, problem);
            return read;
        }
        lastUs = call.atUs;
        recording.calls.push_back(std::move(call));
    }
    if (static_cast<std::int64_t>(recording.calls.size()) != calls) {
        read.error = "events.txt ends after " + std::to_string(recording.calls.size()) + " calls, its header says " +
                     std::to_string(calls) + ": the file is cut short";
        return read;
    }
    read.pictureCount = static_cast<std::int32_t>(pictures);
    read.recording = std::move(recording);
    return read;
}

std::string readRecordingPicture(Recording& recording, std::int32_t index, std::span<const std::uint8_t> bytes) {
    const std::string name = recordingPictureName(index);
    if (bytes.size() > kMaxPictureBytes) return name + " is larger than 16 MiB";
    const BmpHeaders headers = readBmpHeaders(bytes.first(std::min(bytes.size(), kMaxBmpHeadersSize)));
    if (headers.verdict != BmpHeaders::Verdict::readable) return name + " is not a BMP file Pelmora reads";
    if (headers.width > kMaxPictureSide || headers.height > kMaxPictureSide)
        return name + " is larger than 2048 x 2048";
    if (headers.fileSizeNeeded > bytes.size()) return name + " is cut short";
    Bitmap picture;
    if (!picture.loadFromBytes(bytes)) return name + " is not a BMP file Pelmora reads";
    for (const RecordedCall& call : recording.calls) {
        if (call.call != DesktopCall::Capture || call.values[5] != index) continue;
        if (call.values[3] > picture.width() || call.values[4] > picture.height())
            return name + " is smaller than the capture that names it";
    }
    if (recording.pictures.size() <= static_cast<std::size_t>(index))
        recording.pictures.resize(static_cast<std::size_t>(index) + 1);
    recording.pictures[static_cast<std::size_t>(index)] = std::move(picture);
    return "";
}

std::vector<std::uint8_t> recordingPictureBmp(const Bitmap& picture) {
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t stride = (width * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * height;
    std::vector<std::uint8_t> bytes(54 + pixelBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe(bytes, 2, 54 + pixelBytes, 4);
    putLe(bytes, 10, 54, 4);
    putLe(bytes, 14, 40, 4);
    putLe(bytes, 18, width, 4);
    putLe(bytes, 22, height, 4);
    putLe(bytes, 26, 1, 2);
    putLe(bytes, 28, 24, 2);
    putLe(bytes, 34, pixelBytes, 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::span<const std::uint32_t> row = picture.row(static_cast<std::int32_t>(y));
        std::uint8_t* out = bytes.data() + 54 + static_cast<std::size_t>(height - 1 - y) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(row[x]);
            out[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(row[x] >> 16);
        }
    }
    return bytes;
}

}  // namespace pelmora
