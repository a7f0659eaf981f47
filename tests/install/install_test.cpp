// The shipped Windows program as a user gets it: the installer run silently for the current
// user, the installed program writing an album from the command line, the uninstaller run
// silently; and the portable zip's program. scripts/install-test unpacks the zip, hands the
// folders over and reads the written album back on Linux.
//
// Arguments (Linux paths): SETUP.exe ALBUMS_DIR PORTABLE_DIR OLDER_SETUP.exe. ALBUMS_DIR/<code
// page>/ holds a tune file; the album is made and written there and left for the Linux side.
// OLDER_SETUP.exe installs an older version, which SETUP.exe must upgrade.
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

std::wstring setup_exe, albums_dir, portable_dir, older_setup_exe;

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

// Runs a command line in a folder with its output caught (and input, typed ahead, given); a
// program past the time limit is ended and the test fails.
Ran run(std::wstring command, const std::wstring& folder = L"", const std::string& input = "") {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) throw std::runtime_error("no pipe");
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  // The input from a file: cmd reads ahead and seeks back to the line's end, which a pipe
  // cannot do, so that the lines after the first would be lost.
  wchar_t input_file[MAX_PATH] = {}, temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  GetTempFileNameW(temp, L"in", 0, input_file);
  testing_support::write_file(utf8(input_file), input);
  HANDLE input_read = CreateFileW(input_file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                                  OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = input_read;
  start.hStdOutput = write_end;
  start.hStdError = write_end;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      folder.empty() ? nullptr : folder.c_str(), &start, &process);
  CloseHandle(write_end);
  CloseHandle(input_read);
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
  wchar_t value[4096] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, path, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return L"(none)";
  return value;
}

DWORD registry_number(HKEY root, const wchar_t* path, const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(root, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return 0xFFFFFFFF;
  return value;
}

// The uninstall entries whose name is Tunaro's, whatever their keys.
int tunaro_entries(HKEY root) {
  HKEY uninstall = nullptr;
  if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ, &uninstall) !=
      ERROR_SUCCESS)
    return 0;
  int found = 0;
  wchar_t name[256];
  for (DWORD i = 0, size = 256; RegEnumKeyExW(uninstall, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, size = 256) {
    const std::wstring key = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name;
    if (registry_text(root, key.c_str(), L"DisplayName").starts_with(L"Tunaro")) ++found;
  }
  RegCloseKey(uninstall);
  return found;
}

std::string file_bytes(const std::wstring& path) { return testing_support::read_file(utf8(path)); }

// The file's size in KiB, rounded down, as the installer counts it.
DWORD kib(const std::wstring& path) { return static_cast<DWORD>(file_bytes(path).size() / 1024); }

// What the installer's language is on this system: Japanese on a Japanese one.
std::wstring expected_language() { return GetUserDefaultUILanguage() == 0x411 ? L"1041" : L"1033"; }

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(setup_exe.empty()) << "usage: install_tests SETUP.exe ALBUMS_DIR PORTABLE_DIR OLDER_SETUP.exe";
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  void TearDown() override { CoUninitialize(); }

  const std::wstring folder = known_folder(FOLDERID_LocalAppData) + L"\\Programs\\Tunaro";
  const std::wstring program = folder + L"\\tunaro.exe";
  const std::wstring console_program = folder + L"\\tunaro.com";
  const std::wstring uninstaller = folder + L"\\uninstall.exe";

  void install(const std::wstring& options = L"", const std::wstring& setup = setup_exe) {
    const Ran ran = run(L"\"" + setup + L"\" /S" + options);
    ASSERT_EQ(ran.status, 0u) << ran.output;
  }
  void uninstall(const std::wstring& from) {
    const Ran ran = run(L"\"" + from + L"\\uninstall.exe\" /S");
    EXPECT_EQ(ran.status, 0u) << ran.output;
    // The uninstaller hands over to a copy of itself, which is what removes the files.
    wait_for_children_of(ran.id);
  }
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
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"Publisher"), L"Tunaro");
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayIcon"), program + L",0");
  EXPECT_TRUE(exists(console_program));
  const DWORD size = kib(program) + kib(console_program) + kib(uninstaller);
  EXPECT_NEAR(registry_number(HKEY_CURRENT_USER, uninstall_key, L"EstimatedSize"), size, 3) << "KiB";
  // The installer spoke the system's language (Japanese under code page 932), and the
  // uninstaller will.
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"Language"), expected_language());
  if (GetACP() == 932) {
    EXPECT_EQ(expected_language(), L"1041");
  }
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

// Over an older version, wherever it was put, the installer replaces the program in place: one
// entry, the new files; and the uninstaller takes out its own files only.
TEST_F(Installer, UpgradesAnOlderVersionInPlaceAndLeavesTheUsersFiles) {
  ASSERT_FALSE(older_setup_exe.empty());
  const std::wstring elsewhere = known_folder(FOLDERID_LocalAppData) + L"\\Tunaro 0.1";
  // /D= is last and unquoted, as NSIS wants it.
  install(L" /D=" + elsewhere, older_setup_exe);
  ASSERT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayVersion"), L"0.1");
  // An older program, and a file of the user's beside it.
  testing_support::write_file(utf8(elsewhere + L"\\tunaro.exe"), "an older tunaro.exe");
  const std::wstring users_file = elsewhere + L"\\メモ.txt";
  testing_support::write_file(utf8(users_file), "mine");

  install();
  EXPECT_EQ(tunaro_entries(HKEY_CURRENT_USER), 1);
  EXPECT_EQ(tunaro_entries(HKEY_LOCAL_MACHINE), 0);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayVersion"), std::filesystem::path(app::version).wstring());
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, L"InstallLocation"), elsewhere);
  EXPECT_FALSE(exists(folder)) << "a second copy in the default folder";
  for (const wchar_t* name : {L"tunaro.exe", L"tunaro.com"})
    EXPECT_EQ(file_bytes(elsewhere + L"\\" + name), file_bytes(portable_dir + L"\\Tunaro\\" + name)) << utf8(name);
  EXPECT_EQ(shortcut_target(shortcut), elsewhere + L"\\tunaro.exe");

  uninstall(elsewhere);
  EXPECT_EQ(file_bytes(users_file), "mine");
  for (const wchar_t* name : {L"tunaro.exe", L"tunaro.com", L"uninstall.exe"})
    EXPECT_FALSE(exists(elsewhere + L"\\" + name)) << "left behind: " << utf8(name);
  EXPECT_FALSE(key_exists(HKEY_CURRENT_USER, uninstall_key));
  DeleteFileW(users_file.c_str());
  RemoveDirectoryW(elsewhere.c_str());
}

// An album of three files in a folder of its own, from the tune file the Linux side gave.
std::wstring new_album(const std::wstring& name, const std::string& second_file) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring album = std::wstring(temp) + name;
  CreateDirectoryW(album.c_str(), nullptr);
  CopyFileW((albums_dir + L"\\" + std::to_wstring(GetACP()) + L"\\\x66f2\x60c5\x5831.asx").c_str(),
            (album + L"\\album.asx").c_str(), FALSE);
  for (int n = 1; n <= 3; ++n)
    testing_support::write_file(utf8(album + L"\\Track0" + std::to_wstring(n) + L".mp3"),
                                n == 2 ? second_file : testing_support::mpeg_audio(4, static_cast<unsigned>(n)));
  return album;
}

// `tunaro` typed at a cmd prompt is tunaro.com, found through the PATH the installer was asked to
// extend: the prompt waits for it, its lines come before the next prompt, and %ERRORLEVEL% is its
// exit status. Typed ahead into cmd's input, as at an interactive prompt (cmd waits there for a
// console program only; tunaro.exe's output would come after the next prompt, or never).
TEST_F(Installer, TheCommandTypedAtAPromptIsWaitedForWithItsStatus) {
  install(L" /Path");
  const std::wstring user_path = registry_text(HKEY_CURRENT_USER, L"Environment", L"Path");
  EXPECT_NE((L";" + user_path + L";").find(L";" + folder + L";"), std::wstring::npos) << utf8(user_path);
  wchar_t old_path[8192] = {};
  GetEnvironmentVariableW(L"PATH", old_path, 8192);
  SetEnvironmentVariableW(L"PATH", (std::wstring(old_path) + L";" + user_path).c_str());

  const std::string question = utf8(L"tunaro: question: ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。このまま継続しますか？");
  const std::string done = utf8(L"tunaro: notice: 処理完了 [OK]\r\n");
  // A usage error is in the language Windows is shown in: Japanese in the run under code page 932.
  const std::string year_usage =
      PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE
          ? utf8(L"tunaro: --year には 1〜4 桁のリリース年を指定してください\r\n使い方は 'tunaro --help' で表示します。\r\n")
          : "tunaro: --year needs a year of 1 to 4 digits\r\nTry 'tunaro --help'.\r\n";
  struct Case {
    const char* typed;
    std::string second_file;
    unsigned status;
    std::string output;  // exact, or (for a failed file) what it starts with
  };
  const Case cases[] = {
      {"tunaro --write --yes album.asx Track01.mp3", testing_support::mpeg_audio(4, 2), 0, question + " [Yes]\r\n" + done},
      {"tunaro --write album.asx Track01.mp3", testing_support::mpeg_audio(4, 2), 1, question + " [No]\r\n"},
      {"tunaro --write --yes --year 2026 album.asx Track01.mp3", "This is not music.\n", 2, "tunaro: error: ["},
      {"tunaro --year 20x6", "", 64, year_usage},
      {"tunaro --version", "", 0, std::string("Tunaro ") + app::version + "\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::wstring album = new_album(L"prompt-" + std::to_wstring(GetACP()) + L"-" + std::to_wstring(++n), c.second_file);
    const std::string prompt = "\r\n" + utf8(album) + ">";
    const Ran session = run(L"cmd", album, std::string(c.typed) + "\r\necho status=%ERRORLEVEL%\r\nexit\r\n");
    const std::size_t begins = session.output.find(prompt);
    const std::size_t ends = session.output.find(prompt + "status=", begins + 1);
    ASSERT_NE(begins, std::string::npos) << session.output;
    ASSERT_NE(ends, std::string::npos) << session.output;
    const std::string printed = session.output.substr(begins + prompt.size(), ends - begins - prompt.size());
    const std::string status = "status=" + std::to_string(c.status);
    EXPECT_EQ(session.output.substr(ends + prompt.size(), status.size() + 2), status + "\r\n");
    if (c.status == 2) {
      EXPECT_TRUE(printed.starts_with(c.output)) << printed;
    } else {
      EXPECT_EQ(printed, c.output);
    }
  }

  // Through `cmd /c`, as a script starts it: the status is cmd's.
  const Ran version = run(L"cmd /c tunaro --version");
  EXPECT_EQ(version.status, 0u);
  EXPECT_EQ(version.output, std::string("Tunaro ") + app::version + "\r\n");
  const Ran usage = run(L"cmd /c tunaro --rename 9");
  EXPECT_EQ(usage.status, 64u);

  uninstall(folder);
  EXPECT_EQ(registry_text(HKEY_CURRENT_USER, L"Environment", L"Path").find(folder), std::wstring::npos)
      << "the uninstaller takes the folder out of PATH again";
  SetEnvironmentVariableW(L"PATH", old_path);
}

// On a console (here one of the test's own, read back afterwards) the text goes out as UTF-16,
// which any code page shows: the Japanese lines are there as characters, whatever GetACP says
// (UTF-8 bytes would show as code page 932's or 1252's mojibake).
TEST_F(Installer, OnAConsoleTheTextIsWrittenAsCharacters) {
  install();
  const std::wstring album = new_album(L"console-" + std::to_wstring(GetACP()), testing_support::mpeg_audio(4, 2));
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << "error " << GetLastError();
  HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  std::wstring line = L"\"" + console_program + L"\" --write --yes album.asx Track01.mp3";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, album.c_str(), &start, &process));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, time_limit_ms), WAIT_OBJECT_0);
  DWORD status = 99;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(status, 0u);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info)) << "error " << GetLastError();
  std::wstring shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, row}, &read);
    cells.resize(cells.find_last_not_of(L' ') + 1);
    shown += cells + L"\n";
  }
  CloseHandle(screen);
  FreeConsole();
  EXPECT_NE(shown.find(L"tunaro: question: ｱﾙﾊﾞﾑのﾘﾘｰｽ年が設定されていません。"), std::wstring::npos) << utf8(shown);
  EXPECT_NE(shown.find(L"tunaro: notice: 処理完了 [OK]"), std::wstring::npos) << utf8(shown);

  // For the window, tunaro.com starts tunaro.exe and returns, as a prompt does for a window.
  const DWORD started = GetTickCount();
  const Ran window = run(L"\"" + console_program + L"\"");
  EXPECT_EQ(window.status, 0u) << window.output;
  // Not a measure of speed: a window holding the pipe would keep it open until it is closed.
  EXPECT_LT(GetTickCount() - started, time_limit_ms / 2) << "the output pipe stayed open after tunaro.com ended";
  HWND main_window = nullptr;
  for (int tries = 0; tries < 100 && !main_window; ++tries, Sleep(100)) main_window = FindWindowW(L"TfrmMain", nullptr);
  ASSERT_NE(main_window, nullptr) << "no window of tunaro.exe";
  DWORD window_process = 0;
  GetWindowThreadProcessId(main_window, &window_process);
  HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, window_process);
  PostMessageW(main_window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(running, time_limit_ms), WAIT_OBJECT_0);
  CloseHandle(running);
  uninstall(folder);
}

TEST(PortableZip, ItsProgramRuns) {
  ASSERT_FALSE(portable_dir.empty());
  for (const wchar_t* name : {L"tunaro.exe", L"tunaro.com"}) {
    const Ran version = run(L"\"" + portable_dir + L"\\Tunaro\\" + name + L"\" --version");
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.output, std::string("Tunaro ") + app::version + "\r\n");
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc == 5) {
    setup_exe = windows_path(argv[1]);
    albums_dir = windows_path(argv[2]);
    portable_dir = windows_path(argv[3]);
    older_setup_exe = windows_path(argv[4]);
  }
  return RUN_ALL_TESTS();
}
