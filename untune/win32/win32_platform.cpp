/*
 * Implements the uninstaller's platform calls on Windows with the ANSI API: the dialog's controls
 * through the window handle set after creation, files and folders through attribute checks and
 * deletion calls, keys under two registry hives, shell folders by CSIDL, and the shell's group
 * list over DDE. Calls on the title and controls do nothing while no window is set, and message
 * boxes then have no owner. Most calls that report a length treat a length reaching the buffer
 * size as failure. plan gathers the shell folders and the program's short name for the layout, and
 * the running program's own deletion is left to a delayed move at the next restart.
 */
#include "untune/win32/win32_platform.h"

#include <ddeml.h>
#include <shlobj.h>

#include <cstring>

#include "untune/dialog_texts.h"
#include "untune/group_list.h"
#include "untune/paths.h"
#include "untune/windows_layout.h"

namespace untune {

namespace {

// One more than MAX_PATH. On success the API count leaves out the terminator, so a returned length
// equal to or above this size means the text did not fit.
constexpr DWORD kPathSize = MAX_PATH + 1;

// Only the two hives the plan uses are mapped, and any value other than ClassesRoot selects the
// local machine hive.
HKEY hive(RegRoot root) {
    return root == RegRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
}

std::string env(const char* name) {
    char buf[kPathSize];
    const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    // When the buffer is too small, GetEnvironmentVariableA returns the size it needs, so n >=
    // size gives an empty string, just as an unset variable does.
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

// A client-only DDE instance still needs a callback; this one handles no transactions and returns
// null for each.
HDDEDATA CALLBACK ddeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

}  // namespace

Win32Paths Win32Platform::gather() {
    Win32Paths p;
    char buf[kPathSize] = {};
    char shortBuf[kPathSize] = {};
    GetModuleFileNameA(nullptr, buf, sizeof buf);
    const DWORD n = GetShortPathNameA(buf, shortBuf, sizeof shortBuf);
    // The short form of the path is preferred; if it fails or does not fit, the path as
    // GetModuleFileNameA wrote it is kept.
    p.selfPath = n > 0 && n < sizeof shortBuf ? shortBuf : buf;
    // A failed directory lookup leaves its field empty.
    if (GetWindowsDirectoryA(buf, sizeof buf)) p.windowsDirectory = buf;
    if (GetSystemDirectoryA(buf, sizeof buf)) p.systemDirectory = buf;
    return p;
}

void Win32Platform::setTitle(const std::string& title) {
    if (dialog_) SetWindowTextA(dialog_, title.c_str());
}

void Win32Platform::setItemText(int id, const std::string& text) {
    if (!dialog_) return;
    SetDlgItemTextA(dialog_, id, text.c_str());
    // The work runs without returning to the message loop: paint the line now.
    if (HWND item = GetDlgItem(dialog_, id)) UpdateWindow(item);
}

std::string Win32Platform::itemText(int id) {
    char buf[kPathSize] = {};
    // Longer text is cut to fit the buffer, and with no window the result is empty.
    if (dialog_) GetDlgItemTextA(dialog_, id, buf, sizeof buf);
    return buf;
}

void Win32Platform::addGroup(const std::string& name) {
    if (dialog_) {
        SendDlgItemMessageA(dialog_, id::Group, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.c_str()));
    }
}

void Win32Platform::selectGroup(int index) {
    if (dialog_) SendDlgItemMessageA(dialog_, id::Group, CB_SETCURSEL, index, 0);
}

std::string Win32Platform::selectedGroup() {
    // Group names longer than 80 characters come back cut to 80 by this buffer.
    char buf[81] = {};
    if (dialog_) GetDlgItemTextA(dialog_, id::Group, buf, sizeof buf);
    return buf;
}

void Win32Platform::endDialog() {
    if (dialog_) EndDialog(dialog_, 0);
}

void Win32Platform::showMessage(const std::string& text, const std::string& caption, Icon icon) {
    if (caption == kDesktopErrorCaption) {
        // The desktop error box stands alone, with only its OK button.
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
        return;
    }
    // The beep uses the error sound for errors and the default sound otherwise, and it plays
    // before the box appears.
    MessageBeep(icon == Icon::Error ? MB_ICONHAND : MB_OK);
    MessageBoxA(dialog_, text.c_str(), caption.c_str(),
                MB_OK | (icon == Icon::Error ? MB_ICONHAND : MB_ICONINFORMATION));
}

bool Win32Platform::askYesNo(const std::string& text, const std::string& caption, Icon icon) {
    // Only Yes gives true; No, or closing the box, gives false.
    return MessageBoxA(dialog_, text.c_str(), caption.c_str(),
                       MB_YESNO | (icon == Icon::Error ? MB_ICONHAND : MB_ICONQUESTION)) == IDYES;
}

std::optional<std::string> Win32Platform::shellGroups() {
    DWORD instance = 0;
    // The result is nullopt when any step fails (initialising, connecting, the request or access
    // to the data), which is unlike a reply that is present but empty.
    if (DdeInitializeA(&instance, ddeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        return std::nullopt;
    }
    std::optional<std::string> answer;
    // The request goes to the "progman" service under a topic of the same name, for the "groups"
    // item as text, waiting up to 5000 milliseconds.
    HSZ service = DdeCreateStringHandleA(instance, "progman", CP_WINANSI);
    HSZ item = DdeCreateStringHandleA(instance, "groups", CP_WINANSI);
    if (HCONV conv = DdeConnect(instance, service, service, nullptr)) {
        HDDEDATA data =
            DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
        if (data) {
            DWORD size = 0;
            if (const BYTE* bytes = DdeAccessData(data, &size)) {
                // Only what the group buffer holds is taken; parseGroups cuts it there.
                const DWORD take = size < kGroupBufferSize ? size : kGroupBufferSize;
                answer = std::string(reinterpret_cast<const char*>(bytes), take);
                // The text ends at its first zero byte: 10 bytes taken with a zero at offset 7
                // give 7 characters.
                const auto zero = answer->find('\0');
                if (zero != std::string::npos) answer->resize(zero);
                DdeUnaccessData(data);
            }
            DdeFreeDataHandle(data);
        }
        DdeDisconnect(conv);
    }
    // Once initialisation succeeds, these are freed on every path, whether or not the conversation
    // worked.
    DdeFreeStringHandle(instance, item);
    DdeFreeStringHandle(instance, service);
    DdeUninitialize(instance);
    return answer;
}

bool Win32Platform::directoryExists(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, so it must be ruled
    // out before the directory bit is tested.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::fileExists(const std::string& path) {
    // True for files and folders alike.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Platform::isLink(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    // Any reparse point counts as a link here, whether it is a junction or a symbolic link.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string Win32Platform::fullPath(const std::string& path) {
    char full[kPathSize] = {};
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // On failure or overflow, the path is returned as it was given.
    if (n == 0 || n >= sizeof full) return path;
    char longer[kPathSize] = {};
    const DWORD m = GetLongPathNameA(full, longer, sizeof longer);
    // The long form expands short components only where the path exists; otherwise the full form
    // is kept.
    return m > 0 && m < sizeof longer ? longer : full;
}

bool Win32Platform::deleteFile(const std::string& path) {
    return DeleteFileA(path.c_str());
}

void Win32Platform::makeFileNormal(const std::string& path) {
    // The attributes are replaced, which clears read-only, hidden and system before deleteOneFile
    // tries a second time.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE);
}

bool Win32Platform::removeLink(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    // Returns false when the path is missing or is no reparse point, so this call never removes an
    // ordinary file or folder.
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    // A junction or folder link goes as a folder, which removes the link, not its target.
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryA(path.c_str())
                                          : DeleteFileA(path.c_str());
}

bool Win32Platform::removeDirectory(const std::string& path) {
    // RemoveDirectoryA succeeds only on an empty folder.
    return RemoveDirectoryA(path.c_str());
}

std::optional<std::vector<DirEntry>> Win32Platform::listDirectory(const std::string& path) {
    WIN32_FIND_DATAA fd;
    // The pattern matches every entry, "." and ".." included, and callers must skip those two.
    HANDLE h = FindFirstFileA(joinPath(path, "*.*", '\\').c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<DirEntry> entries;
    do {
        DirEntry e{fd.cFileName, DirEntry::Kind::File};
        // The reparse bit is tested before the directory bit, so a folder link is reported as a
        // Link and not as a Directory to descend into.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            e.kind = DirEntry::Kind::Link;
        } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            e.kind = DirEntry::Kind::Directory;
        }
        entries.push_back(std::move(e));
    } while (FindNextFileA(h, &fd));
    // The loop stops when FindNextFileA fails. Only ERROR_NO_MORE_FILES means the listing is
    // complete, and any other error gives nullopt and not a partial list. The error is read before
    // FindClose can change it.
    const DWORD err = GetLastError();
    FindClose(h);
    if (err != ERROR_NO_MORE_FILES) return std::nullopt;
    return entries;
}

std::vector<std::string> Win32Platform::protectedFolders() {
    // Entries can be empty strings, from unset variables or failed lookups.
    std::vector<std::string> folders{paths_.windowsDirectory, paths_.systemDirectory};
    for (const char* name : {"USERPROFILE", "PUBLIC", "ProgramFiles", "ProgramFiles(x86)",
                             "ProgramData", "SystemRoot"}) {
        folders.push_back(env(name));
    }
    if (auto profile = specialFolder(CSIDL_PROFILE)) folders.push_back(*profile);
    // Every user's profile beside this one's.
    const std::string home = env("USERPROFILE");
    const auto slash = home.find_last_of('\\');
    if (slash != std::string::npos) {
        const std::string profiles = home.substr(0, slash);
        if (auto list = listDirectory(profiles)) {
            for (const auto& e : *list) {
                if (e.name != "." && e.name != "..")
                    folders.push_back(joinPath(profiles, e.name, '\\'));
            }
        }
    }
    return folders;
}

bool Win32Platform::deleteKey(RegRoot root, const std::string& key) {
    // RegDeleteKeyA deletes only a key that has no subkeys, which is why the plan lists subkeys
    // before their parent.
    return RegDeleteKeyA(hive(root), key.c_str()) == ERROR_SUCCESS;
}

bool Win32Platform::clearDefaultValue(RegRoot root, const std::string& key) {
    HKEY h = nullptr;
    // A key that cannot be opened is created as volatile. Deleting its default value then fails
    // when none was set, so the result is false.
    if (RegOpenKeyExA(hive(root), key.c_str(), 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) {
        DWORD disposition = 0;
        if (RegCreateKeyExA(hive(root), key.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &h, &disposition) != ERROR_SUCCESS) {
            return false;
        }
    }
    const bool done = RegDeleteValueA(h, nullptr) == ERROR_SUCCESS;
    RegCloseKey(h);
    return done;
}

std::optional<std::string> Win32Platform::specialFolder(int csidl) {
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &pidl)) || !pidl) return std::nullopt;
    char buf[kPathSize] = {};
    // This fails for a shell folder that has no file system path; the item list is freed whether
    // or not it succeeds.
    const BOOL found = SHGetPathFromIDListA(pidl, buf);
    CoTaskMemFree(pidl);
    if (!found) return std::nullopt;
    return std::string(buf);
}

Plan Win32Platform::plan(const std::string& target, const std::string& group) {
    WindowsPaths p;
    p.target = target;
    p.group = group;
    p.systemDirectory = paths_.systemDirectory;
    p.selfPath = paths_.selfPath;
    char shortBuf[kPathSize] = {};
    const DWORD n = GetShortPathNameA(programFile(target).c_str(), shortBuf, sizeof shortBuf);
    // The short name is left empty when GetShortPathNameA fails, as it does for a missing file,
    // and the layout then uses the long name.
    if (n > 0 && n < sizeof shortBuf) p.programShortPath = shortBuf;
    bool all = true;
    // All five folders are looked up. If any lookup fails, programsFolder is cleared, and because
    // the layout needs both it and desktopFolder, no shortcut steps are planned.
    for (int csidl :
         {CSIDL_PROGRAMS, CSIDL_STARTMENU, CSIDL_STARTUP, CSIDL_DESKTOPDIRECTORY, CSIDL_SENDTO}) {
        auto folder = specialFolder(csidl);
        if (!folder) all = false;
        if (csidl == CSIDL_PROGRAMS) p.programsFolder = folder;
        if (csidl == CSIDL_DESKTOPDIRECTORY) p.desktopFolder = folder;
    }
    if (!all) p.programsFolder.reset();
    return windowsPlan(p);
}

SelfRemoval Win32Platform::removeSelf(const std::string& path) {
    // A move with no destination, delayed until reboot, deletes the file at the next start; if the
    // call fails, the result is Refused.
    return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) ? SelfRemoval::Scheduled
                                                                           : SelfRemoval::Refused;
}

void Win32Platform::restartSystem() {
    HANDLE token = nullptr;
    // The shutdown privilege is enabled where the token allows it. Any failure here is ignored,
    // and the forced reboot is still requested.
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        TOKEN_PRIVILEGES tp{};
        tp.PrivilegeCount = 1;
        tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid)) {
            AdjustTokenPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
        }
        CloseHandle(token);
    }
    ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0);
}

}  // namespace untune
