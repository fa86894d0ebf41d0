// Reads pelmora.exe's resources as data, without running it: Wine draws the
// themed controls and SysLink even without a manifest while Windows does not,
// so only a look inside the file shows that the manifest is really there.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// GRPICONDIR and its entries as laid out in an RT_GROUP_ICON resource.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

std::wstring exePath() {
    const char* path = std::getenv("PELMORA_EXE");  // Windows path, set by the test script
    return path ? std::wstring(path, path + std::strlen(path)) : std::wstring();
}

class PelmoraResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(exePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot open PELMORA_EXE";
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }

    std::string_view resource(LPCWSTR type, LPCWSTR name) {
        const HRSRC found = FindResourceW(module_, name, type);
        if (!found) return {};
        const HGLOBAL loaded = LoadResource(module_, found);
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
    }

    HMODULE module_ = nullptr;
};

TEST_F(PelmoraResources, ManifestAsksForCommonControlsSixAndPerMonitorV2) {
    const std::string_view manifest = resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));  // RT_MANIFEST, 1
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string_view::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string_view::npos);
}

// Windows 7 and 8 read only dpiAware, 8.1 reads its "/pm", 10 1607 and later
// dpiAwareness; a system missing from supportedOS treats the program as
// written for an older one.
TEST_F(PelmoraResources, ManifestServesWindows7To11) {
    const std::string_view manifest = resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string_view::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string_view::npos);
    const char* const systems[][2] = {
        {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
        {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
        {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
        {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
    };
    for (const auto& [system, id] : systems) {
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string_view::npos) << system;
    }
}

TEST_F(PelmoraResources, IconIsOne32By32ImageAt32BitsPerPixel) {
    const std::string_view group = resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1));  // RT_GROUP_ICON
    ASSERT_GE(group.size(), sizeof(IconGroupHeader) + sizeof(IconGroupEntry));
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    const auto* entry = reinterpret_cast<const IconGroupEntry*>(header + 1);
    EXPECT_EQ(header->count, 1);
    EXPECT_EQ(entry->width, 32);
    EXPECT_EQ(entry->height, 32);
    EXPECT_EQ(entry->bitCount, 32);
    // The image itself agrees with its directory entry.
    const std::string_view image = resource(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry->id));  // RT_ICON
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    EXPECT_EQ(info->biWidth, 32);
    EXPECT_EQ(info->biHeight, 64);  // colour rows and mask rows
    EXPECT_EQ(info->biBitCount, 32);
}

TEST_F(PelmoraResources, VersionResourceNamesTheProduct) {
    const std::string_view version = resource(MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1));  // RT_VERSION
    ASSERT_FALSE(version.empty());
    const std::wstring_view text(reinterpret_cast<const wchar_t*>(version.data()), version.size() / sizeof(wchar_t));
    EXPECT_NE(text.find(L"ProductName"), std::wstring_view::npos);
    EXPECT_NE(text.find(L"Pelmora"), std::wstring_view::npos);
}

}  // namespace
