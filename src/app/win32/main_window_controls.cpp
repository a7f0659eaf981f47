// The main window's controls, made from the form table in its order (the order of creation is
// the order of Tab), and laid out again when the window moves to a monitor of another dpi.
#include <stdexcept>

#include "app/win32/grid_control.h"
#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"

namespace tunaro_win32 {
namespace {

// Registered in initialise_controls, which the constructor calls before build. The class has only
// default behaviour; container_procedure is added to each panel in make.
constexpr const wchar_t* panel_class = L"TunaroPanel";
// Control ids follow the table: the first control's is first_id.
constexpr int first_id = 100;

// A key as an accelerator that sends id.
ACCEL accelerator(const char* key, int id) {
  // FVIRTKEY makes the code a virtual key, not a character. "Ctrl+O" with id 100 gives FVIRTKEY |
  // FCONTROL, the code of O, and 100.
  const KeyName named = key_named(key);
  return {static_cast<BYTE>(FVIRTKEY | (named.ctrl ? FCONTROL : 0)), named.code, static_cast<WORD>(id)};
}

}  // namespace

KeyName key_named(std::string_view key) {
  constexpr std::string_view ctrl = "Ctrl+";
  const bool with_ctrl = key.starts_with(ctrl);
  const std::string_view name = with_ctrl ? key.substr(ctrl.size()) : key;
  // The virtual-key codes of letters and digits equal their ASCII codes, for capitals only, so the
  // table must write "Ctrl+O", not "Ctrl+o". A lone "F" is taken here as the letter.
  if (name.size() == 1) return {static_cast<WORD>(name[0]), with_ctrl};
  // "F5" gives VK_F1 + 5 - 1, which is VK_F5. Where no number follows the F, std::stoi itself
  // throws std::invalid_argument.
  if (name.size() >= 2 && name[0] == 'F')
    return {static_cast<WORD>(VK_F1 + std::stoi(std::string(name.substr(1))) - 1), with_ctrl};
  throw std::invalid_argument("a key the Win32 view does not know: " + std::string(key));
}

void initialise_controls() {
  // A static's initialiser runs once, so later windows skip the registration.
  static const bool done = [] {
    INITCOMMONCONTROLSEX wanted{sizeof wanted, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&wanted);
    register_class(panel_class, DefWindowProcW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return true;
  }();
  (void)done;
}

void MainWindow::build() {
  int id = first_id;
  // A parent must stand before its children in the table, as it is looked up among the controls
  // already made. placed_ keeps the address of each entry, so the table must outlive the window.
  for (const app::FormControl& control : app::form_controls()) {
    const HWND parent = std::string_view(control.parent) == app::form_window.name ? window_ : this->control(control.parent);
    make(control, parent, id++);
  }
}

HWND MainWindow::make(const app::FormControl& control, HWND parent, int id) {
  using enum app::ControlKind;
  switch (control.kind) {
    case grid: {
      const RECT place{scaled(control.at.left, dpi_), scaled(control.at.top, dpi_),
                       scaled(control.at.left + control.at.width, dpi_), scaled(control.at.top + control.at.height, dpi_)};
      // The grid creates its own window instead of going through add, so it is given pixels and
      // entered in placed_ here, at 96 dpi like the rest.
      grid_ = GridControl::create(form_->StringGrid1, parent, id, place, font_of(control), dpi_);
      placed_.push_back({grid_->window(), &control, {control.at.left, control.at.top, control.at.left + control.at.width,
                                                     control.at.top + control.at.height}});
      return grid_->window();
    }
    case panel:
    case group_box: {
      // WS_EX_CONTROLPARENT lets Tab go into the box; without it dialog navigation would pass over
      // the fields inside.
      HWND box = control.kind == panel ? add(control, parent, id, WS_EX_CONTROLPARENT, panel_class, 0)
                                       : add(control, parent, id, WS_EX_CONTROLPARENT, L"BUTTON", BS_GROUPBOX);
      SetWindowSubclass(box, container_procedure, 1, reinterpret_cast<DWORD_PTR>(this));
      return box;
    }
    case label:
      return add(control, parent, id, 0, L"STATIC", SS_NOPREFIX | (control.align == app::Align::right ? SS_RIGHT : SS_LEFT));
    case ruler: {
      HWND shown = add(control, parent, id, 0, L"STATIC", SS_NOPREFIX | SS_LEFT);
      // Sized to its text: 34 cells of the fixed-pitch font.
      const LONG width = text_size(shown, font_of(control), widen_utf8(control.caption)).cx;
      SetWindowPos(shown, nullptr, 0, 0, width, scaled(control.at.height, dpi_), SWP_NOMOVE | SWP_NOZORDER);
      // back() is the ruler, which add has just entered. The measured width is turned back to 96
      // dpi, so that lay_out does not return to the table's width: 306 px at 144 dpi is stored as
      // 204.
      placed_.back().at_96.right = placed_.back().at_96.left + MulDiv(width, 96, static_cast<int>(dpi_));
      return shown;
    }
    case edit:
    case path_edit: return add_edit(control, parent, id);
    case list: return add_combo(control, parent, id);
    case picture_button: return add_picture_button(control, parent, id);
  }
  throw std::logic_error("a control of a kind the Win32 view cannot make");
}

HWND MainWindow::add(const app::FormControl& control, HWND parent, int id, DWORD ex_style, const wchar_t* type,
                     DWORD style) {
  const app::Rect96& at = control.at;
  // For a child window the menu parameter carries the control id, which WM_COMMAND and
  // GetDlgCtrlID give back.
  HWND made = CreateWindowExW(ex_style, type, widen_utf8(control.caption).c_str(), WS_CHILD | WS_VISIBLE | style,
                              scaled(at.left, dpi_), scaled(at.top, dpi_), scaled(at.width, dpi_),
                              scaled(at.height, dpi_), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (!made) throw std::runtime_error(std::string("The control ") + control.name + " could not be created");
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(control)), FALSE);
  placed_.push_back({made, &control, {at.left, at.top, at.left + at.width, at.top + at.height}});
  return made;
}

// The handles belong to fonts_, so they are asked for again after a dpi change, not kept.
HFONT MainWindow::font_of(const app::FormControl& control) const {
  return control.font == app::FontKind::fixed ? fonts_->fixed() : fonts_->ui();
}

void MainWindow::lay_out() {
  // Places are worked out from the 96-dpi rectangles, not from the present ones, so rounding does
  // not add up over repeated moves between monitors.
  for (const Placed& placed : placed_) {
    const RECT& at = placed.at_96;
    SetWindowPos(placed.window, nullptr, scaled(at.left, dpi_), scaled(at.top, dpi_), scaled(at.right - at.left, dpi_),
                 scaled(at.bottom - at.top, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_of(*placed.control)), TRUE);
  }
  grid_->set_dpi(dpi_, fonts_->fixed());
  if (tool_tips_) SendMessageW(tool_tips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->ui()), FALSE);
  // The buttons' image lists hold pixels of the old size, so each is drawn again from its source.
  for (PictureButton& button : pictures_) show_picture(button);
}

void MainWindow::make_keys() {
  std::vector<ACCEL> keys;
  // An empty key means none. A button's key sends the button's own id, so command runs the same
  // click as for the mouse.
  for (const Placed& placed : placed_)
    if (*placed.control->key) keys.push_back(accelerator(placed.control->key, GetDlgCtrlID(placed.window)));
  for (std::size_t i = 0; i < app::form_keys().size(); ++i)
    keys.push_back(accelerator(app::form_keys()[i].key, first_key_id + static_cast<int>(i)));
  // The table is a copy, so the vector may go. If none is made, keys_ stays null and translate
  // skips it; the destructor frees it.
  keys_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace tunaro_win32
