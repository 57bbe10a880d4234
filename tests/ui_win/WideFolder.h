// A fresh folder whose name the system's code page cannot spell: Greek and
// Japanese letters, while the test prefix's code page is 1252. Files are put
// and read through the wide calls, and UTF-8 comes from the system's own
// converter, so nothing here leans on the code under test.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace zamfor::testing {

// The first call, with no buffer, returns the number of bytes needed; the second call fills a
// string of exactly that size. An empty input returns early, because the conversion call fails on
// a length of zero.
inline std::string Utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

// This mirrors Utf8Of: one call to size the buffer, one to fill it, and an early return for empty
// input.
inline std::wstring WideOf(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), n);
    return text;
}

// Removes a folder and all it holds.
inline void RemoveTree(const std::wstring& folder) {
    // The tree is removed depth first: the contents of each subfolder are deleted before the
    // subfolder itself.
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Skipping the "." and ".." entries keeps the function from recursing into the folder
            // itself or into its parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // The read-only attribute is cleared first, so DeleteFileW does not refuse the
                // file.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // The folder is removed last, and the call only succeeds once the folder is empty.
    RemoveDirectoryW(folder.c_str());
}

class WideFolder {
public:
    // "Ζάμφορ 東京"
    static constexpr wchar_t kName[] = L"\u0396\u03AC\u03BC\u03C6\u03BF\u03C1 \u6771\u4EAC";

    // The name is temp + "zamfor-<pid>-<n> " + kName. The process id keeps parallel test runs
    // apart, and the static counter keeps folders within one process apart.
    WideFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        static int count = 0;
        path_ = std::wstring(temp) + L"zamfor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count) + L" " + kName;
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~WideFolder() { RemoveTree(path_); }
    WideFolder(const WideFolder&) = delete;
    WideFolder& operator=(const WideFolder&) = delete;

    // The constructor ignores the result of CreateDirectoryW, so this checks that the path exists
    // and is a directory.
    bool Made() const {
        const DWORD attributes = GetFileAttributesW(path_.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    // UTF-8, as the program keeps paths.
    std::string Path() const { return Utf8Of(path_); }
    std::string File(const std::string& name) const { return Path() + "\\" + name; }
    std::wstring WidePath() const { return path_; }

    // The UTF-8 path is turned back into a wide one for _wfopen. If the file cannot be opened,
    // nothing is written and no error is reported.
    void Put(const std::string& name, const std::string& bytes) const {
        if (FILE* f = _wfopen(WideOf(File(name)).c_str(), L"wb")) {
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
    }
    std::string Read(const std::string& name) const { return ReadUtf8Path(File(name)); }
    bool Has(const std::string& name) const { return HasUtf8Path(File(name)); }

    // The file is read in 4096-byte chunks until fread returns 0. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    static std::string ReadUtf8Path(const std::string& path) {
        std::string text;
        if (FILE* f = _wfopen(WideOf(path).c_str(), L"rb")) {
            char chunk[4096];
            for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
            fclose(f);
        }
        return text;
    }
    // This is true for any existing path, whether a file or a folder.
    static bool HasUtf8Path(const std::string& path) {
        return GetFileAttributesW(WideOf(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    std::wstring path_;
};

}  // namespace zamfor::testing
