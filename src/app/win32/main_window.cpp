/*
 * Creates the top-level window and turns its messages, keys, clicks and dropped files into calls
 * on the form. Windows sends messages to procedure, which finds the object through the pointer
 * stored in the window and hands over to handle; translate sees queued messages earlier, in the
 * message loop, so that keys can be taken before they are dispatched. Calls to the form's handlers
 * go through run_handler. window_ is set while the window is being created and cleared when it is
 * gone, so the other methods test it to learn whether there is still a window.
 */
#include "app/win32/main_window.h"

#include <shellapi.h>

#include <stdexcept>

#include "app/win32/grid_control.h"
#include "app/win32/main_window_bindings.h"
#include "app/win32/resource_ids.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

// No sizing border and no maximize box: the user cannot resize the window, so the controls are
// laid out again only for a new dpi.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;

ATOM register_main_class(WNDPROC procedure) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  // A class brush may be given as a system colour index plus one. The two icon loads differ in
  // size: the system's default for the large one, the small-icon metrics for the caption.
  return register_class(
      MainWindow::class_name, procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
      static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(TUNARO_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)),
      static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(TUNARO_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), 0)));
}

}  // namespace

// The order matters: the form must exist before build ties fields to its controls, dpi_ and fonts_
// before build sizes them, and the controls before make_keys asks for their ids.
MainWindow::MainWindow(tags::TagLibrary* tags)
    : form_(tags ? std::make_unique<TfrmMain>(shell_, *tags) : std::make_unique<TfrmMain>(shell_)) {
  initialise_controls();
  // Static, so a second MainWindow in the same process does not register the class name again.
  static const ATOM registered = register_main_class(procedure);
  (void)registered;
  const app::FormWindow& shape = app::form_window;
  CreateWindowExW(window_ex_style, class_name, widen_utf8(shape.title).c_str(), window_style, shape.at.left,
                  shape.at.top, shape.at.width, shape.at.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  // The return value of CreateWindowExW is not needed: procedure has already stored the handle in
  // window_ at WM_NCCREATE.
  if (!window_) throw std::runtime_error("The main window could not be created (error " + std::to_string(GetLastError()) + ")");
  dpi_ = GetDpiForWindow(window_);
  fonts_ = std::make_unique<Fonts>(dpi_);
  shell_.set_owner(window_);
  // The dpi is known only once the window exists, so it is created at the table's size and resized
  // here, its position kept.
  const SIZE frame = frame_size(shape.at.width, shape.at.height, window_style, window_ex_style, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ruler_brush_ = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  build();
  make_keys();
  focused_ = control("StringGrid1");
  // Last, as FormCreate may touch controls, and through run_handler, so that an error is shown
  // over the finished window.
  run_handler([this] { form_->FormCreate(); });
}

MainWindow::~MainWindow() {
  // The bindings unbind themselves from the controls, which must still be there.
  for (auto& edit : edits_) edit->control->set_observer(nullptr);
  for (auto& combo : combos_) combo->control->set_observer(nullptr);
  if (window_) {
    // With the pointer cleared, messages sent during destruction go to DefWindowProcW instead of
    // an object being taken apart; WM_DESTROY then posts no quit message either.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (const PictureButton& button : pictures_) ImageList_Destroy(button.list);
  if (keys_) DestroyAcceleratorTable(keys_);
  if (ruler_brush_) DeleteObject(ruler_brush_);
}

// Also used by build to find a parent, so it has to work while placed_ is still being filled.
HWND MainWindow::control(std::string_view name) const {
  for (const Placed& placed : placed_)
    if (name == placed.control->name) return placed.window;
  return nullptr;
}

void MainWindow::run_handler(const std::function<void()>& handler) {
  // A button or a key does not take the focus from the cell editor, which would otherwise
  // keep the new title to itself while the handler reads the old one.
  if (grid_) grid_->commit_edit();
  toolkit::run_handler(shell_, handler);
}

// The grid's keys come first, so a key bound in both places belongs to the grid while it has the
// focus. IsDialogMessageW dispatches what it takes; true tells the loop not to dispatch it again.
bool MainWindow::translate(MSG& message) {
  if (!window_) return false;
  if (grid_key(message)) return true;
  if (keys_ && TranslateAcceleratorW(window_, keys_, &message)) return true;
  return IsDialogMessageW(window_, &message) != FALSE;
}

// The cell editor is a window of its own: keys that reach the grid's window come while no
// cell is edited.
bool MainWindow::grid_key(const MSG& message) {
  if (message.message != WM_KEYDOWN || !grid_ || message.hwnd != grid_->window()) return false;
  for (const app::GridKey& bound : app::grid_keys()) {
    // Held keys the name does not give count for nothing, as in the accelerators.
    const KeyName key = key_named(bound.key);
    // GetKeyState is negative while a key is down, so >= 0 means Ctrl is up. The first match wins:
    // a plain key listed before its Ctrl form would take both.
    if (message.wParam != key.code || (key.ctrl && GetKeyState(VK_CONTROL) >= 0)) continue;
    grid_command(bound.command);
    return true;
  }
  return false;
}

void MainWindow::grid_command(app::GridCommand command) {
  switch (command) {
    case app::GridCommand::paste_titles: {
      std::string text;
      if (OpenClipboard(window_)) {
        // The handle stays the clipboard's: the text is copied while locked, before
        // CloseClipboard, and the handle is not freed. Without Unicode text, paste_titles gets an
        // empty string.
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
          if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = narrow_utf8(wide);
            GlobalUnlock(data);
          }
        }
        CloseClipboard();
      }
      const int row = grid_->current_row();
      run_handler([&] { form_->paste_titles(text, row); });
      return;
    }
    case app::GridCommand::undo_paste:
      run_handler([this] { form_->undo_paste(); });
      return;
    case app::GridCommand::edit_cell:
      grid_->begin_edit();
      return;
  }
}

void MainWindow::command(int id) {
  // Ids from first_key_id on are indexes into form_keys: 901 runs entry 1. Lower ids are controls,
  // so the table's ids must stay below 900.
  if (id >= first_key_id && id < first_key_id + static_cast<int>(app::form_keys().size())) {
    const auto run = app::form_keys()[static_cast<std::size_t>(id - first_key_id)].run;
    run_handler([this, run] { (form_.get()->*run)(); });
    return;
  }
  for (const Placed& placed : placed_) {
    if (GetDlgCtrlID(placed.window) != id || !placed.control->click) continue;
    const auto click = placed.control->click;
    run_handler([this, click] { (form_.get()->*click)(); });
    return;
  }
}

void MainWindow::dropped(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length asked for leaves out the terminating null, hence the + 1; resize then cuts it
    // off. A path of 8 characters gets a buffer of 9 and ends at 8.
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(narrow_utf8(path));
  }
  DragFinish(drop);
  if (!paths.empty()) run_handler([&] { form_->open_files(std::move(paths)); });
}

void MainWindow::dpi_changed(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The old Fonts object goes here, so lay_out must follow to give the controls the new fonts.
  fonts_ = std::make_unique<Fonts>(dpi_);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  lay_out();
  // What was drawn at the old size would stay where no control now covers it.
  RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and once the
  // destructor has cleared it.
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // A control sends its notification code with its handle in lparam; an accelerator sends code
      // 1 and no handle. A button's click and its key thus both end in command.
      const int code = HIWORD(wparam);
      const HWND from = reinterpret_cast<HWND>(lparam);
      if (from && code == EN_CHANGE) {
        edit_changed(from);
      } else if (from && code == CBN_SELCHANGE) {
        combo_changed(from);
      } else if ((from && code == BN_CLICKED) || (!from && code == 1)) {
        command(LOWORD(wparam));
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      for (const Placed& placed : placed_) {
        if (placed.window != reinterpret_cast<HWND>(lparam) || placed.control->kind != app::ControlKind::ruler) continue;
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
        // The caller paints the background with this brush but does not own it, so it is a member
        // that lives until the destructor.
        return reinterpret_cast<LRESULT>(ruler_brush_);
      }
      break;
    case WM_SETCURSOR:
      // Default handling in a child asks its parent first, so TRUE here keeps the wait cursor over
      // the controls too.
      if (shell_.busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // A window that is not a dialog gets no focus management of its own: left alone, a closed
      // message box leaves no control with the keyboard.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // This may be the cell editor, which can be gone by the time the window is active again;
        // hence the IsWindow test below.
        if (focus && IsChild(window_, focus)) focused_ = focus;
      } else if (!IsIconic(window_) && focused_ && IsWindow(focused_)) {
        SetFocus(focused_);
        return 0;
      }
      break;
    case WM_DROPFILES:
      dropped(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_DPICHANGED:
      dpi_changed(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // The last message of the window. A null window_ keeps the destructor from destroying it
      // twice and stops translate and container_procedure from using it.
      window_ = nullptr;
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::container_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                 DWORD_PTR main) {
  // The panel and the group boxes hand their children's notifications to the main window.
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM: {
      auto* self = reinterpret_cast<MainWindow*>(main);
      // Without this, a click or an edit inside a group box would end in the box's own procedure
      // and not reach handle.
      if (self->window_) return SendMessageW(self->window_, message, wparam, lparam);
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, container_procedure, 1);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace tunaro_win32
