// Windows keeps a program with fewer rights from driving one with more: the
// clicks SendInput sends to a game run as administrator are dropped without
// any error (User Interface Privilege Isolation). What decides is the
// integrity level of each process's token, so that is what is compared.
#include <memory>

#include "win32/win32_field_cases.h"

namespace pelmora {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

field_rules::ProcessStanding failedWith(DWORD error) { return {std::nullopt, error == ERROR_ACCESS_DENIED}; }

field_rules::ProcessStanding integrityOf(HANDLE process) {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &rawToken)) return failedWith(GetLastError());
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) return failedWith(GetLastError());
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.get(), size, &size)) {
        return failedWith(GetLastError());
    }
    const PSID label = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.get())->Label.Sid;
    const UCHAR parts = *GetSidSubAuthorityCount(label);
    if (parts == 0) return {};
    return {*GetSidSubAuthority(label, parts - 1u), false};
}

field_rules::ProcessStanding standingOfProcess(DWORD processId) {
    // PROCESS_QUERY_LIMITED_INFORMATION is the one right a process of lower
    // integrity is still given on one of higher integrity, so a failure here
    // means a process kept even from that.
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return failedWith(GetLastError());
    return integrityOf(process.get());
}

}  // namespace

namespace field_rules {

bool isAboveUs(const ProcessStanding& game, DWORD ourIntegrity) {
    if (game.integrity) return *game.integrity > ourIntegrity;
    // Not even its token could be read. Had the rights been ours, it could:
    // a process closed to us is one of more rights, unless we already have
    // an administrator's, when nothing on the user's desktop is above us.
    // A process that is gone, or no process at all, is above nothing.
    return game.accessDenied && ourIntegrity < kHighIntegrity;
}

}  // namespace field_rules

bool runsElevatedAboveUs(HWND game) {
    DWORD processId = 0;
    if (!game || !GetWindowThreadProcessId(game, &processId) || processId == 0) return false;
    if (processId == GetCurrentProcessId()) return false;
    const auto ours = integrityOf(GetCurrentProcess()).integrity.value_or(field_rules::kMediumIntegrity);
    return field_rules::isAboveUs(standingOfProcess(processId), ours);
}

}  // namespace pelmora
