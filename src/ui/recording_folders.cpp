#include "ui/recording_folders.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace pelmora {

namespace {

constexpr std::string_view kReportWord = "Pelmora 棋盘 ";
constexpr std::string_view kRecordingWord = "Pelmora 运行记录 ";
// "2026-12-14 153012"
constexpr std::string_view kTimePattern = "0000-00-00 000000";

bool isTime(std::string_view text) {
    if (text.size() != kTimePattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kTimePattern[i] == '0' ? !digit : text[i] != kTimePattern[i]) return false;
    }
    return true;
}

// Where a recording's folder sorts: its time, then its number within the
// second (the plain name is the first, " (2)" the second, ...); none for a
// name that is not a recording's.
std::optional<std::pair<std::string_view, std::int32_t>> placeOf(std::string_view name) {
    if (name.substr(0, kRecordingWord.size()) != kRecordingWord) return std::nullopt;
    name.remove_prefix(kRecordingWord.size());
    const std::string_view time = name.substr(0, kTimePattern.size());
    if (!isTime(time)) return std::nullopt;
    name.remove_prefix(time.size());
    if (name.empty()) return std::pair{time, 1};
    if (name.size() < 4 || name.substr(0, 2) != " (" || name.back() != ')') return std::nullopt;
    const std::string_view digits = name.substr(2, name.size() - 3);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 2 || digits.front() == '0')
        return std::nullopt;
    return std::pair{time, number};
}

}  // namespace

std::string recordingFolderName(const LocalTime& time) {
    const std::string report = boardReportFolderName(time);
    return std::string(kRecordingWord) + report.substr(kReportWord.size());
}

std::vector<std::string> recordingFoldersToLetGo(const std::vector<std::string>& names, std::int32_t kept) {
    std::vector<std::pair<std::pair<std::string_view, std::int32_t>, const std::string*>> recordings;
    for (const std::string& name : names) {
        if (const auto place = placeOf(name)) recordings.emplace_back(*place, &name);
    }
    std::sort(recordings.begin(), recordings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> letGo;
    const std::size_t keep = static_cast<std::size_t>(std::max(kept, 0));
    for (std::size_t i = 0; i + keep < recordings.size(); ++i) letGo.push_back(*recordings[i].second);
    return letGo;
}

}  // namespace pelmora
