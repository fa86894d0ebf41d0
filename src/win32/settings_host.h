#pragma once

#include "ui/settings_store.h"

namespace pelmora {

// The settings' file and the monitors, as Windows has them.
class Win32SettingsHost final : public SettingsHost {
public:
    std::string programFolder() override;
    std::string appDataFolder() override;
    bool folderWritable(const std::string& folder) override;
    SettingsFileKind fileKind(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path) override;
    bool writeFile(const std::string& path, std::string_view bytes) override;
    bool onSomeMonitor(const WindowRect& area) override;
};

}  // namespace pelmora
