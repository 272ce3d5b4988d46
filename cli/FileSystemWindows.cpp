/*
 * Answers the same questions with the wide Win32 calls, turning UTF-8 paths into UTF-16 and found
 * names back into UTF-8. Failures pass through LastError, which maps Windows error codes onto
 * `errno` values and gives EIO for any code it does not list. A ReadingFile keeps its HANDLE cast
 * to an integer; -1 is INVALID_HANDLE_VALUE. StatusOf only tells a folder from a regular file; a
 * pipe or device shows itself only once opened, through ReadingFile::Status.
 */
#include "cli/FileSystem.h"

#include <algorithm>
#include <cerrno>

#include <windows.h>

#include "cli/WindowsText.h"

namespace hexmonger::cli {

namespace {

// The error number that says what Windows' last error says, as the C
// library of POSIX systems would for the same fault.
int LastError() {
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

std::uintmax_t SizeOf(DWORD high, DWORD low) {
    // The high and low 32-bit halves joined: high 1 and low 5 give 4294967301.
    return (static_cast<std::uintmax_t>(high) << 32) | low;
}

bool IsFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsLink(DWORD attributes) {
    // Any reparse point counts as a link here.
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

bool StatusOf(const std::string& path, FileStatus& status, int& error) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
        error = LastError();
        return false;
    }
    // A link's own size is no file's: the size is asked again once it is open.
    status = {IsFolder(data.dwFileAttributes) ? FileKind::Folder : FileKind::Regular,
              SizeOf(data.nFileSizeHigh, data.nFileSizeLow)};
    return true;
}

bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& each,
                int& error) {
    std::wstring pattern = WideFromUtf8(folder);
    // A separator is added only where none ends the path, and "*" then matches every name. For
    // example, "C:\data" becomes "C:\data\*", and "C:\" becomes "C:\*".
    if (!pattern.empty() && pattern.back() != L'/' && pattern.back() != L'\\') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    // FindExInfoBasic leaves out the short alternate names.
    const HANDLE listing = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                              FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) {
            return true;  // a drive's empty root has not even "." and ".."
        }
        error = LastError();
        return false;
    }
    int failed = 0;
    do {
        // `name` lives only for this pass of the loop, so the string_view in FolderEntry is valid
        // only during the call to `each`.
        const std::string name = Utf8FromWide(found.cFileName);
        // In a do-while, `continue` still runs the condition, so a skipped "." or ".." moves on to
        // the next name.
        if (name == "." || name == "..") {
            continue;
        }
        const DWORD attributes = found.dwFileAttributes;
        // A link is handed over as neither folder nor regular, so that the walk asks where it
        // leads.
        each({name, IsFolder(attributes) && !IsLink(attributes),
              !IsFolder(attributes) && !IsLink(attributes)});
    } while (::FindNextFileW(listing, &found));
    // The loop ends when FindNextFileW fails. Only ERROR_NO_MORE_FILES means the listing was
    // complete.
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        failed = LastError();
    }
    ::FindClose(listing);
    if (failed != 0) {
        error = failed;
        return false;
    }
    return true;
}

ReadingFile::~ReadingFile() {
    if (m_handle != -1) {
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    }
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. OPEN_EXISTING never creates a
// file.
bool ReadingFile::Open(const std::string& path, int& error) {
    // Others may go on reading, writing and even deleting it, as on POSIX
    // systems; a folder opens too (its status says what it is).
    const HANDLE file = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    return true;
}

bool ReadingFile::Status(FileStatus& status, int& error) const {
    const HANDLE file = reinterpret_cast<HANDLE>(m_handle);
    // Only disk files go on to GetFileInformationByHandle. A pipe, a character device such as a
    // console, or an unknown type gets size 0.
    switch (::GetFileType(file)) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            status = {FileKind::Pipe, 0};
            return true;
        case FILE_TYPE_CHAR:
            status = {FileKind::Device, 0};
            return true;
        default:
            status = {FileKind::Other, 0};
            return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        error = LastError();
        return false;
    }
    status = {IsFolder(info.dwFileAttributes) ? FileKind::Folder : FileKind::Regular,
              SizeOf(info.nFileSizeHigh, info.nFileSizeLow)};
    return true;
}

std::ptrdiff_t ReadingFile::Read(char* into, std::size_t size, int& error) {
    DWORD got = 0;
    // ReadFile takes a DWORD count, so a request is capped at 1 << 30 bytes. A larger buffer is
    // filled over several calls, each returning how many bytes came, with 0 at the end.
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(size, std::size_t{1} << 30));
    if (!::ReadFile(reinterpret_cast<HANDLE>(m_handle), into, most, &got, nullptr)) {
        error = LastError();
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace hexmonger::cli
