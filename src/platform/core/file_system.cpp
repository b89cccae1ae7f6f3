/*
 * These functions take CString paths apart, join them, and copy, delete or list what they name.
 * Those with an error pointer set it to 0 first and to an error number on failure, and accept null
 * there. CopyFile owns the CAtomicFile and commits it, while CopyFileInto fills it and discards it
 * on failure. FindFiles passes each directory entry through MatchWildcard and then FileExists.
 */
#include "platform/core/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/atomic_file.h"

namespace {

std::string Utf8Path(const CString& path) { return WideToUtf8(path.str()); }

void SetError(int* error, int value) {
    if (error) *error = value;
}

}  // namespace

// readlink does not tell when it cut the path short, so a result that fills the buffer counts as
// cut. A path of 300 bytes fills the first 256, the buffer grows to 512, and the next call returns
// 300, which fits.
CString GetModuleFilePath() {
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return CString();
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            return CString(buf);
        }
        buf.resize(buf.size() * 2);
    }
}

CString GetModuleFolder() { return GetPathFolder(GetModuleFilePath()); }

// An empty HOME counts as not set. With neither source the result is empty.
CString GetHomeFolder() {
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return CString(home);
}

CString GetSettingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is invalid by the base-directory rules and is ignored.
    if (xdg && xdg[0] == '/') return CombinePath(CString(xdg), L"VornScheduler");
    return CombinePath(CombinePath(GetHomeFolder(), L".config"), L"VornScheduler");
}

CString GetFullPath(const CString& path) {
    if (path.IsEmpty()) return path;
    std::error_code ec;
    std::filesystem::path p(Utf8Path(path));
    std::filesystem::path full = std::filesystem::absolute(p, ec);
    if (ec) full = p;
    return CString(full.lexically_normal().string());
}

CString GetPathFileName(const CString& path) {
    int slash = path.ReverseFind(L'/');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString GetPathFileTitle(const CString& path) {
    CString name = GetPathFileName(path);
    int dot = name.ReverseFind(L'.');
    // A dot at position 0 starts a hidden name, not an extension: .profile stays whole, while
    // plan.tar.gz gives plan.tar.
    return dot <= 0 ? name : name.Left(dot);
}

CString GetPathFolder(const CString& path) {
    int slash = path.ReverseFind(L'/');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

// Leading slashes of name are dropped, so /a/ and //b give /a/b. With an empty folder, name comes
// back unchanged.
CString CombinePath(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return name;
    CString result = folder;
    if (result[result.GetLength() - 1] != L'/') result += L'/';
    CString rest = name;
    rest.TrimLeft(L'/');
    return result + rest;
}

// stat follows symbolic links, so a link whose target is gone counts as nothing.
bool FileExists(const CString& path) {
    struct stat st {};
    return !path.IsEmpty() && ::stat(Utf8Path(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const CString& path) {
    struct stat st {};
    return !path.IsEmpty() && ::stat(Utf8Path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolders(const CString& path, int* error) {
    SetError(error, 0);
    if (path.IsEmpty()) {
        SetError(error, ENOENT);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(Utf8Path(path)), ec);
    // What stands at the path afterwards decides, not ec, so a folder that another process made
    // meanwhile is a success.
    if (FolderExists(path)) return true;
    SetError(error, ec ? ec.value() : ENOTDIR);
    return false;
}

bool CopyFile(const CString& from, const CString& to, bool failIfExists, int* error) {
    SetError(error, 0);
    if (failIfExists && ::access(Utf8Path(to).c_str(), F_OK) == 0) {
        SetError(error, EEXIST);
        return false;
    }
    CAtomicFile out(to);
    if (!CopyFileInto(from, out, error)) return false;
    if (out.Commit()) return true;
    SetError(error, out.Error());
    return false;
}

bool CopyFileInto(const CString& from, CAtomicFile& out, int* error) {
    SetError(error, 0);
    int in = ::open(Utf8Path(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        SetError(error, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        SetError(error, S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(in);
        return false;
    }
    // The copy carries what the source carries: its owner, group, rights and attributes.
    out.SetTraitsFrom(from);
    bool ok = out.Open();
    char buf[65536];
    // A read interrupted by a signal is repeated, and 0 bytes mean the end of the file. A read
    // error is stored in out, so that the code after the loop finds read and write failures in one
    // place.
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.SetError(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            ok = out.Write(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(in);
    if (!ok) {
        SetError(error, out.Error());
        out.Discard();
    }
    return ok;
}

bool DeleteFile(const CString& path, int* error) {
    SetError(error, 0);
    std::string p = Utf8Path(path);
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder is deleted as a link. A missing path
    // passes this test and gets its error from unlink.
    if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetError(error, EISDIR);
        return false;
    }
    if (::unlink(p.c_str()) != 0) {
        SetError(error, errno);
        return false;
    }
    return true;
}

// Only the latest '*' is kept to return to: star is its place in the pattern, mark the place in
// the name where the text after it is tried. A mismatch lets the '*' take one more character. For
// a*c and abbc, c fails against both b's, mark goes from 1 to 3, and c then matches.
bool MatchWildcard(const CString& pattern, const CString& name) {
    const std::wstring& p = pattern.str();
    const std::wstring& n = name.str();
    std::size_t pi = 0, ni = 0, star = std::wstring::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == L'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            mark = ni;
        } else if (star != std::wstring::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*') ++pi;
    return pi == p.size();
}

std::vector<CString> FindFiles(const CString& folder, const CString& pattern) {
    std::vector<CString> names;
    std::string dirPath = Utf8Path(folder);
    DIR* dir = ::opendir(dirPath.empty() ? "." : dirPath.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        CString name(entry->d_name);
        if (!MatchWildcard(pattern, name)) continue;
        // FileExists also drops the entries . and .., which are folders.
        if (FileExists(CombinePath(folder.IsEmpty() ? CString(L".") : folder, name))) names.push_back(name);
    }
    ::closedir(dir);
    // readdir gives names in no set order.
    std::sort(names.begin(), names.end());
    return names;
}
