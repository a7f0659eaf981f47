// The form table that both views build from: a tree whose creation order gives the Tab walk,
// every control inside its parent, and every field, list and button tied to the model.
#include "app/form_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using app::ControlKind;
using app::FormControl;

std::vector<const FormControl*> children_of(const std::string& parent) {
  std::vector<const FormControl*> found;
  for (const FormControl& control : app::form_controls())
    if (parent == control.parent) found.push_back(&control);
  return found;
}

struct Form {
  const app::FormWindow& window;
  std::span<const FormControl> controls;
};
const Form forms[] = {{app::form_window, app::form_controls()}, {app::about_window, app::about_controls()}};

// Where a parent stands, by name: a window's client area, or a control of the same form.
app::Rect96 place_of(const Form& form, const std::string& name) {
  if (name == form.window.name) return {0, 0, form.window.at.width, form.window.at.height};
  for (const FormControl& control : form.controls)
    if (name == control.name) return control.at;
  ADD_FAILURE() << "no control " << name;
  return {};
}

TEST(FormTable, EveryControlHasOneNameAndStandsInsideItsParent) {
  for (const Form& form : forms) {
    std::set<std::string> seen{form.window.name};
    for (const FormControl& control : form.controls) {
      SCOPED_TRACE(std::string(form.window.name) + "." + control.name);
      EXPECT_TRUE(seen.count(control.parent)) << "the parent comes first";
      EXPECT_TRUE(seen.insert(control.name).second) << "one name, one control";
      const app::Rect96 parent = place_of(form, control.parent);
      EXPECT_GE(control.at.left, 0);
      EXPECT_GE(control.at.top, 0);
      EXPECT_LE(control.at.left + control.at.width, parent.width);
      EXPECT_LE(control.at.top + control.at.height, parent.height);
      // Only a label can take its size from its text; anything else would not be seen.
      if (control.kind != ControlKind::label) {
        EXPECT_GT(control.at.width, 0);
        EXPECT_GT(control.at.height, 0);
      }
    }
  }
  EXPECT_STREQ(app::form_control("edtArtist").name, "edtArtist");
  EXPECT_THROW(app::form_control("edtNothing"), std::out_of_range);
}

// Win32 walks Tab through the children in the order they were made, into each container as it
// comes to it; Qt is given the tab column. Both must be the same walk.
TEST(FormTable, CreationOrderIsTheTabOrder) {
  std::vector<int> walk;
  std::function<void(const std::string&)> visit = [&](const std::string& parent) {
    for (const FormControl* child : children_of(parent)) {
      if (child->tab) walk.push_back(child->tab);
      visit(child->name);
    }
  };
  visit(app::form_window.name);
  ASSERT_FALSE(walk.empty());
  for (std::size_t i = 0; i < walk.size(); ++i) EXPECT_EQ(walk[i], static_cast<int>(i) + 1);
}

TEST(FormTable, EveryFieldListAndButtonIsTiedToTheModel) {
  for (const FormControl& control : app::form_controls()) {
    SCOPED_TRACE(control.name);
    const bool field = control.kind == ControlKind::edit || control.kind == ControlKind::path_edit;
    EXPECT_EQ(control.edit != nullptr, field);
    EXPECT_EQ(control.items != nullptr, control.kind == ControlKind::list);
    const bool button = control.kind == ControlKind::picture_button;
    EXPECT_EQ(control.click != nullptr, button);
    EXPECT_EQ(control.picture != app::Picture::none, button);
    EXPECT_EQ(std::string(control.key).empty(), !button);
    EXPECT_EQ(std::string(control.does).empty(), !button);
    if (control.kind == ControlKind::label || control.kind == ControlKind::ruler ||
        control.kind == ControlKind::group_box) {
      EXPECT_FALSE(std::string(control.caption).empty());
    }
  }
}

// Both views show these texts; a key alone is named on the button its command belongs with.
TEST(FormTable, ToolTipsNameWhatAButtonDoesAndEveryKeyShownOnIt) {
  for (const app::FormKey& key : app::form_keys()) {
    SCOPED_TRACE(key.key);
    EXPECT_EQ(app::form_control(key.shown_on).kind, ControlKind::picture_button);
  }
  const auto bracketed = [](std::string_view key) { return "<" + std::string(key) + ">"; };
  struct Case {
    const char* button;
    std::function<std::string(std::string_view)> key_name;
    const char* tip;
  };
  const Case cases[] = {
      {"sbtnExec", {}, "MP3書き込み (Ctrl+S)"},
      {"sbtnHelp", {}, "Tunaroについて (F1)"},
      {"sbtnMP3", {}, "MP3の先頭ﾌｧｲﾙを開く (Ctrl+M)\nMP3のﾀｸﾞから曲情報を読む (Ctrl+T)"},
      {"sbtnMP3", bracketed, "MP3の先頭ﾌｧｲﾙを開く (<Ctrl+M>)\nMP3のﾀｸﾞから曲情報を読む (<Ctrl+T>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(app::tool_tip(app::form_control(c.button), c.key_name), c.tip);
  }
}

// A key stands for one command: the window's keys come first in both views, so a grid key
// that is also a window key would never reach the grid.
TEST(FormTable, EveryKeyIsOneCommandsAndEveryGridCommandHasOne) {
  std::set<std::string> keys;
  for (const FormControl& control : app::form_controls()) {
    if (*control.key) {
      EXPECT_TRUE(keys.insert(control.key).second) << control.key;
    }
  }
  for (const app::FormKey& key : app::form_keys()) EXPECT_TRUE(keys.insert(key.key).second) << key.key;
  std::set<app::GridCommand> commands;
  for (const app::GridKey& key : app::grid_keys()) {
    EXPECT_TRUE(keys.insert(key.key).second) << key.key;
    commands.insert(key.command);
  }
  for (const app::GridCommand command :
       {app::GridCommand::paste_titles, app::GridCommand::undo_paste, app::GridCommand::edit_cell})
    EXPECT_TRUE(commands.count(command)) << static_cast<int>(command);
}

}  // namespace
