#include "app/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>

#include <stdexcept>

#include "app/win32/control_ids.h"
#include "app/win32/grid_control.h"
#include "app/win32/resource_ids.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT;
constexpr const wchar_t* panel_class = L"TunaroPanel";
constexpr int item_height = 12;

}  // namespace

struct MainWindow::EditBinding {
  toolkit::Edit* control;
  HWND field;
  bool path;
  bool writing = false;

  std::wstring shown() const { return path ? widen_utf8(control->text()) : ShownText(control->text()).text(); }
  void show() {
    writing = true;
    SetWindowTextW(field, shown().c_str());
    writing = false;
  }
  // What the model should hold for the field's text now; nullopt: refuse the edit.
  std::optional<std::string> taken(const std::wstring& text) const {
    if (path) return narrow_utf8(text);
    return ShownText(control->text()).after_edit(text);
  }
};

struct MainWindow::ComboBinding {
  toolkit::ComboBox* control;
  HWND box;
  bool writing = false;

  void show() {
    writing = true;
    const auto& items = control->items();
    auto count = static_cast<std::size_t>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    if (count > items.size()) {
      SendMessageW(box, CB_RESETCONTENT, 0, 0);
      count = 0;
    }
    for (; count < items.size(); ++count)
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownText(items[count]).text().c_str()));
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(control->item_index()), 0);
    writing = false;
  }
};

void initialise_controls() {
  static const bool done = [] {
    INITCOMMONCONTROLSEX wanted{sizeof wanted, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&wanted);
    register_class(panel_class, DefWindowProcW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return true;
  }();
  (void)done;
}

MainWindow::MainWindow(taglib::TagLibrary* tags)
    : form_(tags ? std::make_unique<TfrmMain>(shell_, *tags) : std::make_unique<TfrmMain>(shell_)) {
  initialise_controls();
  static const ATOM registered = [] {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    return register_class(
        class_name, procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
        static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(TUNARO_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)),
        static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(TUNARO_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), 0)));
  }();
  (void)registered;
  CreateWindowExW(window_ex_style, class_name, L"Tunaro", window_style, 215, 81, 615, 353, nullptr, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (!window_) throw std::runtime_error("The main window could not be created (error " + std::to_string(GetLastError()) + ")");
  dpi_ = GetDpiForWindow(window_);
  fonts_ = std::make_unique<Fonts>(dpi_);
  shell_.set_owner(window_);
  const SIZE frame = frame_size(615, 353, window_style, window_ex_style, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ruler_brush_ = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  build();

  const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(ids::sbtnASX)},
                        {FVIRTKEY | FCONTROL, 'M', static_cast<WORD>(ids::sbtnMP3)},
                        {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(ids::sbtnExec)},
                        {FVIRTKEY, VK_F1, static_cast<WORD>(ids::sbtnHelp)}};
  keys_ = CreateAcceleratorTableW(const_cast<ACCEL*>(keys), static_cast<int>(std::size(keys)));

  run_handler([this] { form_->FormCreate(); });
}

MainWindow::~MainWindow() {
  // The bindings unbind themselves from the controls, which must still be there.
  for (auto& edit : edits_) edit->control->set_observer(nullptr);
  for (auto& combo : combos_) combo->control->set_observer(nullptr);
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (const PictureButton& button : pictures_) ImageList_Destroy(button.list);
  if (keys_) DestroyAcceleratorTable(keys_);
  if (ruler_brush_) DeleteObject(ruler_brush_);
}

HWND MainWindow::control(int id) const {
  for (const Placed& placed : placed_)
    if (GetDlgCtrlID(placed.window) == id) return placed.window;
  return nullptr;
}

void MainWindow::run_handler(const std::function<void()>& handler) {
  // A button or a key does not take the focus from the cell editor, which would otherwise
  // keep the new title to itself while the handler reads the old one.
  if (grid_) grid_->commit_edit();
  toolkit::run_handler(shell_, handler);
}

bool MainWindow::translate(MSG& message) {
  if (!window_) return false;
  if (keys_ && TranslateAcceleratorW(window_, keys_, &message)) return true;
  return IsDialogMessageW(window_, &message) != FALSE;
}

HWND MainWindow::add(HWND parent, DWORD ex_style, const wchar_t* type, const wchar_t* text, DWORD style, int id,
                     int left, int top, int width, int height, HFONT font) {
  HWND made = CreateWindowExW(ex_style, type, text, WS_CHILD | WS_VISIBLE | style, scaled(left, dpi_),
                              scaled(top, dpi_), scaled(width, dpi_), scaled(height, dpi_), parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!made) throw std::runtime_error("A control of the main window could not be created");
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  placed_.push_back({made, {left, top, left + width, top + height}, font == fonts_->fixed()});
  return made;
}

HWND MainWindow::add_edit(HWND parent, toolkit::Edit& control, int id, int left, int top, int width, bool fixed_pitch,
                          bool path) {
  // Read-only fields are no tab stops, except the series path, which the keyboard may reach
  // to read a long path.
  const bool stop = !control.read_only() || id == ids::edtBase;
  HWND field = add(parent, WS_EX_CLIENTEDGE, L"EDIT", L"",
                   ES_AUTOHSCROLL | (control.read_only() ? ES_READONLY : 0) | (stop ? WS_TABSTOP : 0), id, left, top,
                   width, 20, fixed_pitch ? fonts_->fixed() : fonts_->ui());
  // The text's first cell starts 3 px into the field, under the ruler's first mark: measured,
  // as systems draw an edit's text a pixel apart at the same margin.
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  SetWindowTextW(field, L"0");
  POINT first{static_cast<short>(LOWORD(SendMessageW(field, EM_POSFROMCHAR, 0, 0))), 0};
  MapWindowPoints(field, parent, &first, 1);
  const int margin = std::max(0, scaled(left + 3, dpi_) - static_cast<int>(first.x));
  SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  SetWindowTextW(field, L"");
  auto binding = std::make_unique<EditBinding>(EditBinding{&control, field, path});
  EditBinding* bound = binding.get();
  control.set_observer([bound] {
    if (!bound->writing) bound->show();
  });
  bound->show();
  SetWindowSubclass(field, edit_procedure, 1, reinterpret_cast<DWORD_PTR>(bound));
  edits_.push_back(std::move(binding));
  return field;
}

HWND MainWindow::add_combo(HWND parent, toolkit::ComboBox& control, int id, int left, int top, int width) {
  HWND box = add(parent, 0, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, id, left, top, width, 20,
                 fonts_->ui());
  // The closed list is the layout's 20 px high; the open one has 12-px rows.
  SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), scaled(20 - 6, dpi_));
  SendMessageW(box, CB_SETITEMHEIGHT, 0, scaled(item_height, dpi_));
  SendMessageW(box, CB_SETMINVISIBLE, 20, 0);
  auto binding = std::make_unique<ComboBinding>(ComboBinding{&control, box});
  ComboBinding* bound = binding.get();
  control.set_observer([this, bound] {
    if (bound->writing) return;
    bound->show();
    // The genre list opens wide enough for its longest name; the field stays as laid out.
    int widest = 0;
    for (const auto& item : bound->control->items())
      widest = std::max(widest, static_cast<int>(text_size(bound->box, fonts_->ui(), ShownText(item).text()).cx));
    SendMessageW(bound->box, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + GetSystemMetrics(SM_CXVSCROLL) + 8), 0);
  });
  bound->show();
  combos_.push_back(std::move(binding));
  return box;
}

HWND MainWindow::add_picture_button(HWND parent, int id, pictures::Image picture, const wchar_t* caption, int left,
                                    int top, int width, int height) {
  // No tab stop and no focus: the picture buttons are for the mouse (and their keys).
  HWND button = add(parent, 0, L"BUTTON", caption, BS_PUSHBUTTON, id, left, top, width, height, fonts_->ui());
  SetWindowSubclass(button, no_focus_procedure, 1, 0);
  pictures_.push_back({button, std::move(picture), caption[0] != 0});
  show_picture(pictures_.back());
  return button;
}

void MainWindow::show_picture(PictureButton& button) {
  // Drawn from the shared source at the window's dpi, magenta where the picture is clear.
  const pictures::Image image = pictures::scaled(button.source, scaled(button.source.width, dpi_),
                                                 scaled(button.source.height, dpi_));
  BITMAPINFO format{};
  format.bmiHeader = {sizeof format.bmiHeader, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HIMAGELIST list = ImageList_Create(image.width, image.height, ILC_COLOR24 | ILC_MASK, 1, 0);
  if (bitmap && bits) {
    auto* pixel = static_cast<std::uint32_t*>(bits);
    for (const std::uint32_t argb : image.pixels) *pixel++ = (argb >> 24) ? (argb & 0xFFFFFFu) : 0xFF00FFu;
    ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  }
  if (bitmap) DeleteObject(bitmap);
  BUTTON_IMAGELIST shown{};
  shown.himl = list;
  shown.margin.left = button.beside_caption ? scaled(4, dpi_) : 0;
  shown.uAlign = button.beside_caption ? BUTTON_IMAGELIST_ALIGN_LEFT : BUTTON_IMAGELIST_ALIGN_CENTER;
  SendMessageW(button.window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&shown));
  if (button.list) ImageList_Destroy(button.list);
  button.list = list;
}

void MainWindow::build() {
  TfrmMain& form = *form_;
  const HFONT ui = fonts_->ui();
  const HINSTANCE instance = GetModuleHandleW(nullptr);

  // Children are made in tab order: the order of creation is the order of Tab.
  RECT grid_place{scaled(290, dpi_), 0, scaled(615, dpi_), scaled(353, dpi_)};
  grid_ = GridControl::create(form.StringGrid1, window_, ids::StringGrid1, grid_place, fonts_->fixed(), dpi_);
  placed_.push_back({grid_->window(), {290, 0, 615, 353}, true});

  HWND panel = add(window_, WS_EX_CONTROLPARENT, panel_class, L"", 0, ids::Panel2, 0, 0, 290, 353, ui);
  SetWindowSubclass(panel, container_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  const auto group = [&](const wchar_t* caption, int id, int top, int height) {
    HWND box = add(panel, WS_EX_CONTROLPARENT, L"BUTTON", caption, BS_GROUPBOX, id, 3, top, 282, height, ui);
    SetWindowSubclass(box, container_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
    return box;
  };
  HWND box1 = group(L"曲情報の指定（*.asx）", ids::GroupBox1, 4, 185);
  HWND box2 = group(L"MP3のﾌｧｲﾙの指定", ids::GroupBox2, 193, 74);
  HWND box3 = group(L"ﾌｧｲﾙ名変換", ids::GroupBox3, 271, 49);
  add_picture_button(panel, ids::sbtnExec, pictures::floppy_picture(), L"MP3書き込み", 8, 324, 141, 25);
  add_picture_button(panel, ids::sbtnHelp, pictures::help_picture(), L"", 260, 325, 24, 22);

  const auto label = [&](HWND parent, const wchar_t* text, int id, int left, int top, int width, bool right) {
    return add(parent, 0, L"STATIC", text, SS_NOPREFIX | (right ? SS_RIGHT : SS_LEFT), id, left, top, width, 12, ui);
  };
  // Group box 1 in its tab order: asx, album, artist, year, genre, genre list, tune count.
  add_edit(box1, form.edtASX, ids::edtASX, 8, 21, 233, false, true);
  add_edit(box1, form.edtAlbum, ids::edtAlbum, 68, 84, 205, true, false);
  add_edit(box1, form.edtArtist, ids::edtArtist, 68, 60, 205, true, false);
  add_edit(box1, form.edtYear, ids::edtYear, 68, 108, 53, true, false);
  add_edit(box1, form.edtGenre, ids::edtGenre, 68, 132, 205, true, false);
  add_combo(box1, form.cmbGenre, ids::cmbGenre, 68, 156, 133);
  add_edit(box1, form.edtAsxNum, ids::edtAsxNum, 240, 156, 33, false, false);
  add_picture_button(box1, ids::sbtnASX, pictures::folder_picture(), L"", 245, 20, 29, 22);
  // The ruler is sized to its text: 34 cells of the fixed-pitch font.
  const wchar_t* ruler_text = L"+---+----+----+----+----+----+    ";
  HWND ruler = add(box1, 0, L"STATIC", ruler_text, SS_NOPREFIX | SS_LEFT, ids::Label7, 71, 47, 204, 12,
                   fonts_->fixed());
  const LONG ruler_width = text_size(ruler, fonts_->fixed(), ruler_text).cx;
  SetWindowPos(ruler, nullptr, 0, 0, ruler_width, scaled(12, dpi_), SWP_NOMOVE | SWP_NOZORDER);
  placed_.back().at_96.right = placed_.back().at_96.left + MulDiv(ruler_width, 96, static_cast<int>(dpi_));
  label(box1, L"ｱｰﾃｨｽﾄ名", ids::Label2, 5, 66, 60, true);
  label(box1, L"ｱﾙﾊﾞﾑ名", ids::Label1, 5, 88, 60, true);
  label(box1, L"ﾘﾘｰｽ年", ids::Label5, 5, 112, 60, true);
  label(box1, L"ｼﾞｬﾝﾙ名", ids::Genre, 5, 136, 60, true);
  label(box1, L"曲数", ids::Label3, 212, 160, 24, false);

  // Group box 2 in its tab order: base path, file count, first number.
  add_edit(box2, form.edtBase, ids::edtBase, 8, 20, 233, false, true);
  add_edit(box2, form.edtMp3Num, ids::edtMp3Num, 130, 45, 30, false, false);
  add_edit(box2, form.edtBaseNum, ids::edtBaseNum, 80, 45, 30, false, false);
  add_picture_button(box2, ids::sbtnMP3, pictures::folder_picture(), L"", 245, 19, 29, 22);
  label(box2, L"連番範囲", ids::Label4, 24, 48, 48, false);
  label(box2, L"～", ids::Label6, 113, 48, 12, false);

  add_combo(box3, form.cmbRename, ids::cmbRename, 16, 20, 257);
  (void)instance;
}

void MainWindow::lay_out() {
  for (const Placed& placed : placed_) {
    const RECT& at = placed.at_96;
    SetWindowPos(placed.window, nullptr, scaled(at.left, dpi_), scaled(at.top, dpi_), scaled(at.right - at.left, dpi_),
                 scaled(at.bottom - at.top, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(placed.fixed_pitch ? fonts_->fixed() : fonts_->ui()), TRUE);
  }
  grid_->set_dpi(dpi_, fonts_->fixed());
  for (PictureButton& button : pictures_) show_picture(button);
}

void MainWindow::edit_changed(HWND field) {
  for (auto& binding : edits_) {
    if (binding->field != field || binding->writing) continue;
    const auto bytes = binding->taken(window_text(field));
    if (!bytes) {
      // Text that came in another way than typing (an input method, a paste) and has no
      // Shift-JIS form: the field goes back to what the model holds.
      binding->show();
      MessageBeep(MB_OK);
      return;
    }
    binding->writing = true;
    binding->control->set_text(*bytes);
    binding->writing = false;
  }
}

void MainWindow::combo_changed(HWND box) {
  for (auto& binding : combos_) {
    if (binding->box != box || binding->writing) continue;
    binding->writing = true;
    binding->control->set_item_index(static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
    binding->writing = false;
  }
}

void MainWindow::command(int id) {
  switch (id) {
    case ids::sbtnASX: run_handler([this] { form_->sbtnASXClick(); }); break;
    case ids::sbtnMP3: run_handler([this] { form_->sbtnMP3Click(); }); break;
    case ids::sbtnExec: run_handler([this] { form_->sbtnExecClick(); }); break;
    case ids::sbtnHelp: run_handler([this] { form_->sbtnHelpClick(); }); break;
    default: break;
  }
}

void MainWindow::dropped(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(narrow_utf8(path));
  }
  DragFinish(drop);
  if (!paths.empty()) run_handler([&] { form_->open_files(std::move(paths)); });
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      const HWND from = reinterpret_cast<HWND>(lparam);
      if (from && code == EN_CHANGE) {
        edit_changed(from);
      } else if (from && code == CBN_SELCHANGE) {
        combo_changed(from);
      } else if ((from && code == BN_CLICKED) || (!from && code == 1)) {
        command(id);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) == ids::Label7) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
        return reinterpret_cast<LRESULT>(ruler_brush_);
      }
      break;
    case WM_SETCURSOR:
      if (shell_.busy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      dropped(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      fonts_ = std::make_unique<Fonts>(dpi_);
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      lay_out();
      // What was drawn at the old size would stay where no control now covers it.
      RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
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
      if (self->window_) return SendMessageW(self->window_, message, wparam, lparam);
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, container_procedure, 1);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::no_focus_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                DWORD_PTR) {
  switch (message) {
    case WM_SETFOCUS:
      // A click must not take the focus (nor the cell editor's text) from where it is.
      if (wparam) SetFocus(reinterpret_cast<HWND>(wparam));
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, no_focus_procedure, 1);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT CALLBACK MainWindow::edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                            DWORD_PTR data) {
  auto* binding = reinterpret_cast<EditBinding*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, edit_procedure, 1);
    return DefSubclassProc(window, message, wparam, lparam);
  }
  if ((message != WM_CHAR && message != WM_PASTE) || binding->path) {
    return DefSubclassProc(window, message, wparam, lparam);
  }
  // A character with no Shift-JIS form is refused at the keyboard, caret and all kept.
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring before = window_text(window);
  binding->writing = true;  // the model hears of the edit once it is known to be taken
  const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
  binding->writing = false;
  const std::wstring after = window_text(window);
  if (after == before) return result;
  if (const auto bytes = binding->taken(after)) {
    binding->writing = true;
    binding->control->set_text(*bytes);
    binding->writing = false;
  } else {
    binding->writing = true;
    SetWindowTextW(window, before.c_str());
    binding->writing = false;
    SendMessageW(window, EM_SETSEL, start, end);
    MessageBeep(MB_OK);
  }
  return result;
}

}  // namespace tunaro_win32
