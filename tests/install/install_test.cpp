// The shipped Windows program as a user gets it: the installer run silently for the current
// user, the installed program writing an album from the command line, the uninstaller run
// silently; and the portable zip's program. scripts/install-test unpacks the zip, hands the
// folders over and reads the written album back on Linux.
//
// Arguments (Linux paths): SETUP.exe ALBUMS_DIR PORTABLE_DIR. ALBUMS_DIR/<code page>/ holds
// a tune file; the album is made and written there and left for the Linux side.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/version.h"
#include "support/files.h"

namespace {

std::wstring setup_exe, albums_dir, portable_dir;

// What Wine maps the Linux root to.
std::wstring windows_path(const wchar_t* linux_path) {
  std::wstring path = std::wstring(L"Z:") + linux_path;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

std::wstring known_folder(REFKNOWNFOLDERID id) {
  PWSTR found = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &found))) path = found;
  CoTaskMemFree(found);
  return path;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string utf8(const std::wstring& text) { return testing_support::utf8_of(std::filesystem::path(text)); }

struct Ran {
  DWORD id = 0;
  DWORD status = 0;
  std::string output;  // standard output and error together
};

constexpr DWORD time_limit_ms = 60000;

struct Reader {
  HANDLE pipe;
  std::string* output;
  static DWORD WINAPI read(void* self) {
    const auto* reader = static_cast<Reader*>(self);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(reader->pipe, buffer, sizeof buffer, &got, nullptr) && got) reader->output->append(buffer, got);
    return 0;
  }
};

// Runs a command line in a folder with its output caught; a program past the time limit is
// ended and the test fails.
Ran run(std::wstring command, const std::wstring& folder = L"") {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) throw std::runtime_error("no pipe");
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = write_end;
  start.hStdError = write_end;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &start, &process);
  CloseHandle(write_end);
  if (!started) {
    CloseHandle(read_end);
    throw std::runtime_error("cannot start " + utf8(command) + " (error " + std::to_string(GetLastError()) + ")");
  }
  Ran ran;
  ran.id = process.dwProcessId;
  Reader reader{read_end, &ran.output};
  HANDLE reading = CreateThread(nullptr, 0, Reader::read, &reader, 0, nullptr);
  const bool ended = WaitForSingleObject(process.hProcess, time_limit_ms) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 124);
  GetExitCodeProcess(process.hProcess, &ran.status);
  // A process it started may still hold the pipe: its output is read up to the limit.
  if (WaitForSingleObject(reading, ended ? time_limit_ms : 0) != WAIT_OBJECT_0) {
    CancelSynchronousIo(reading);
    WaitForSingleObject(reading, INFINITE);
  }
  CloseHandle(reading);
  CloseHandle(read_end);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!ended) ADD_FAILURE() << utf8(command) << " did not end within " << time_limit_ms / 1000 << " s: ended";
  return ran;
}

// Waits for the processes a process started.
void wait_for_children_of(DWORD parent) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  std::vector<HANDLE> children;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent)
      if (HANDLE child = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) children.push_back(child);
  CloseHandle(snapshot);
  for (HANDLE child : children) {
    if (WaitForSingleObject(child, time_limit_ms) != WAIT_OBJECT_0) {
      TerminateProcess(child, 124);
      ADD_FAILURE() << "a process " << parent << " started did not end within " << time_limit_ms / 1000 << " s";
    }
    CloseHandle(child);
  }
}

std::wstring shortcut_target(const std::wstring& link) {
  std::wstring target;
  IShellLinkW* shell_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell_link))))
    return target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) && SUCCEEDED(shell_link->GetPath(path, MAX_PATH, nullptr, 0)))
      target = path;
    file->Release();
  }
  shell_link->Release();
  return target;
}

constexpr const wchar_t* uninstall_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tunaro";

bool key_exists(HKEY root, const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring registry_text(HKEY root, const wchar_t* path, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, path, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return L"(none)";
  return value;
}

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(setup_exe.empty()) << "usage: install_tests SETUP.exe ALBUMS_DIR PORTABLE_DIR";
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  void TearDown() override { CoUninitialize(); }

  const std::wstring folder = known_folder(FOLDERID_LocalAppData) + L"\\Programs\\Tunaro";
  const std::wstring program = folder + L"\\tunaro.exe";
  const std::wstring uninstaller = folder + L"\\uninstall.exe";
  const std::wstring shortcut = known_folder(FOLDERID_Programs) + L"\\Tunaro.lnk";
};

TEST_F(Installer, InstallsForTheUserRunsAndUninstallsEverything) {
  ASSERT_FALSE(exists(folder)) << "the prefix is not fresh";
  const Ran setup = run(L"\"" + setup_exe + L"\" /S");
  ASSERT_EQ(setup.status, 0u) << setup.output;
  EXPECT_TRUE(exists(program));
  EXPECT_TRUE(exists(uninstaller));
  EXPECT_EQ(shortcut_target(shortcut), program) << utf8(shortcut);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayName"), L"Tunaro");
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayVersion"), std::filesystem::path(app::version).wstring());
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"InstallLocation"), folder);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"UninstallString"), L"\"" + uninstaller + L"\"");
  // Per user: nothing for the machine, and no file type taken.
  EXPECT_FALSE(key_exists(HKEY_LOCAL_MACHINE, uninstall_key));
  for (const wchar_t* type : {L"Software\\Classes\\.mp3", L"Software\\Classes\\.asx"})
    EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, type)) << utf8(type);

  // The installed program in batch mode, from the album's folder with relative paths; the tune
  // file's name is Japanese whatever the code page.
  // The album's folder is named after the code page the run was started for.
  if (const char* wanted = std::getenv("TUNARO_EXPECT_ACP")) {
    ASSERT_EQ(std::to_string(GetACP()), wanted);
  }
  const std::wstring album = albums_dir + L"\\" + std::to_wstring(GetACP());
  for (int n = 1; n <= 3; ++n)
    testing_support::write_file(utf8(album + L"\\Track0" + std::to_wstring(n) + L".mp3"),
                                testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
  const Ran write = run(L"\"" + program + L"\" --write --yes --rename 1 --year 2026 \x66f2\x60c5\x5831.asx Track01.mp3",
                        album);
  EXPECT_EQ(write.status, 0u);
  EXPECT_EQ(write.output, "tunaro: notice: \xe5\x87\xa6\xe7\x90\x86\xe5\xae\x8c\xe4\xba\x86 [OK]\r\n");

  const Ran uninstall = run(L"\"" + uninstaller + L"\" /S");
  EXPECT_EQ(uninstall.status, 0u) << uninstall.output;
  // The uninstaller hands over to a copy of itself, which is what removes the files.
  wait_for_children_of(uninstall.id);
  EXPECT_FALSE(exists(folder)) << "left behind: " << utf8(folder);
  EXPECT_FALSE(exists(shortcut)) << "left behind: " << utf8(shortcut);
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, uninstall_key)) << "left behind: the uninstall key";
}

TEST(PortableZip, ItsProgramRuns) {
  ASSERT_FALSE(portable_dir.empty());
  const Ran version = run(L"\"" + portable_dir + L"\\Tunaro\\tunaro.exe\" --version");
  EXPECT_EQ(version.status, 0u);
  EXPECT_EQ(version.output, std::string("Tunaro ") + app::version + "\r\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc == 4) {
    setup_exe = windows_path(argv[1]);
    albums_dir = windows_path(argv[2]);
    portable_dir = windows_path(argv[3]);
  }
  return RUN_ALL_TESTS();
}
