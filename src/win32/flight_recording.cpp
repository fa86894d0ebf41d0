#include "win32/flight_recording.h"

#include <string>
#include <vector>

#include "run/recording_format.h"
#include "ui/board_report_text.h"
#include "ui/recording_folders.h"
#include "ui/status_text.h"
#include "win32/board_report_menu.h"
#include "win32/whole_file.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

constexpr const wchar_t* kMenuText = L"自动保存运行记录";
// Where "保存棋盘图片" puts the recording, inside the report's folder.
constexpr const wchar_t* kSubfolder = L"运行记录";

std::string recordingFolderNameNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return recordingFolderName({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
}

bool writeRecording(const Recording& recording, const std::wstring& folder) {
    if (!replaceWholeFile(folder + L"\\" + toWide(kRecordingEventsName), recordingEventsText(recording))) return false;
    for (std::size_t i = 0; i < recording.pictures.size(); ++i) {
        const std::vector<std::uint8_t> bytes = recordingPictureBmp(recording.pictures[i]);
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!replaceWholeFile(folder + L"\\" + toWide(recordingPictureName(static_cast<std::int32_t>(i))), view))
            return false;
    }
    return true;
}

// A folder Pelmora wrote: its files and then itself. Only plain files are
// in it; anything else there stops the deletion, and the folder stays.
void removeRecordingFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// The automatic recordings beside this one beyond the newest kKeptRecordings
// go (ui/recording_folders.h says which).
void keepTheLatest(const std::wstring& newest) {
    const std::wstring parent = newest.substr(0, newest.find_last_of(L'\\'));
    std::vector<std::string> folders;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((parent + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(toUtf8(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::string& name : recordingFoldersToLetGo(folders, kKeptRecordings))
        removeRecordingFolder(parent + L"\\" + toWide(name));
}

}  // namespace

void addRecordingsToSystemMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (menu) AppendMenuW(menu, MF_STRING | MF_CHECKED, kRecordingsCommand, kMenuText);
}

void showRecordingsTicked(HWND window, bool ticked) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (menu) CheckMenuItem(menu, kRecordingsCommand, MF_BYCOMMAND | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

void saveRecordingAfterStop(const FlightRecorder& recorder, Controls& controls) {
    const std::wstring folder = makeReportFolder(recordingFolderNameNow());
    if (folder.empty()) return;
    if (!writeRecording(recorder.snapshot(), folder)) {
        removeRecordingFolder(folder);
        return;
    }
    keepTheLatest(folder);
    controls.setContent(ControlId::statusLine,
                        controls.content(ControlId::statusLine) + statusText(Status::RecordingSaved) + toUtf8(folder));
}

bool saveRecordingInto(const FlightRecorder& recorder, const std::wstring& folder) {
    if (!recorder.recording() || folder.empty()) return false;
    const std::wstring inside = folder + L"\\" + kSubfolder;
    return CreateDirectoryW(inside.c_str(), nullptr) && writeRecording(recorder.snapshot(), inside);
}

}  // namespace pelmora
