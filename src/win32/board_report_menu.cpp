#include "win32/board_report_menu.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "run/board_report.h"
#include "platform/bmp_encode.h"
#include "board/capture_status.h"
#include "ui/board_report_text.h"
#include "ui/status_text.h"
#include "win32/system_version.h"
#include "win32/whole_file.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

constexpr const wchar_t* kMenuText = L"保存棋盘图片";
// Two reports in one second get "(2)", "(3)", ... after the name: a player
// who chooses the item again and again gets a folder each time.
constexpr int kMostReportsASecond = 1000;

LocalTime localTimeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::wstring knownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) return L"";
    return path;
}

}  // namespace

// A folder of our own, made now, so that opening it can only ever show
// what Pelmora wrote. "" when neither Pictures nor Documents takes one.
std::wstring makeReportFolder(const std::string& nameUtf8) {
    const std::wstring name = toWide(nameUtf8);
    for (const int csidl : {CSIDL_MYPICTURES, CSIDL_PERSONAL}) {
        const std::wstring parent = knownFolder(csidl);
        if (parent.empty() || !makeFolders(parent)) continue;
        for (int attempt = 1; attempt <= kMostReportsASecond; ++attempt) {
            std::wstring folder = parent;
            folder += L"\\";
            folder += name;
            if (attempt > 1) folder += L" (" + std::to_wstring(attempt) + L")";
            if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
            if (GetLastError() != ERROR_ALREADY_EXISTS) break;
        }
    }
    return L"";
}

namespace {

bool writeReportFiles(const std::wstring& folder, const BoardSnapshot& snapshot, const BoardReportFacts& facts) {
    const std::vector<std::uint8_t> picture = encodeBmp32(snapshot.picture);
    const std::string_view pictureBytes(reinterpret_cast<const char*>(picture.data()), picture.size());
    return replaceWholeFile(folder + L"\\" + toWide(kBoardReportPictureName), pictureBytes) &&
           replaceWholeFile(folder + L"\\" + toWide(kBoardReportTextName), boardReportText(facts, snapshot.play));
}

// The controls put a plain status into words, naming the hot key in use.
void showStatus(Controls& controls, Status status, const std::string& more = "") {
    if (more.empty()) return controls.showStatus(status);
    controls.setContent(ControlId::statusLine, std::string(statusText(status)) + more);
}

}  // namespace

void addBoardReportToSystemMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kBoardReportCommand, kMenuText);
}

std::wstring saveBoardReport(const ProgramState& state, Desktop& desktop, Controls& controls) {
    const BoardSnapshot snapshot = snapshotBoard(state.blankTile, desktop);
    if (snapshot.capture.problem != CaptureProblem::None) {
        showStatus(controls, captureProblemStatus(snapshot.capture.problem, snapshot.capture.view));
        return L"";
    }
    BoardReportFacts facts;
    facts.takenAt = localTimeNow();
    facts.pelmoraVersion = PELMORA_VERSION;
    facts.windowsVersion = systemVersionText();
    facts.gameView = snapshot.capture.view;
    facts.blankKnown = snapshot.blankKnown;
    facts.running = controls.period(ControlId::clickTimer) != 0;

    std::wstring folder = makeReportFolder(boardReportFolderName(facts.takenAt));
    if (folder.empty() || !writeReportFiles(folder, snapshot, facts)) {
        showStatus(controls, Status::BoardReportNotSaved);
        return L"";
    }
    // A folder window opens in front, likely over the board, and the run
    // would stop for it: while clicking, the status line alone says where
    // the report went.
    if (!facts.running) ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    showStatus(controls, Status::BoardReportSaved, toUtf8(folder));
    return folder;
}

}  // namespace pelmora
