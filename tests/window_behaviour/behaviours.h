#pragma once
// The behaviours both windows share, described once and run against each view by its own
// suite: tests/qt/window_test.cpp (Qt Test) and tests/win32_window/window_test.cpp
// (GoogleTest under Wine). A behaviour only one view has stays in that view's suite.

#include <span>
#include <string>
#include <vector>

#include "window_behaviour/check.h"
#include "window_behaviour/view_driver.h"

namespace window_behaviour {

struct Behaviour {
  const char* name;  // lower_snake_case, also a test name in both suites
  void (*run)(ViewDriver& view);
};

std::span<const Behaviour> behaviours();

// Runs one behaviour against a fresh window; the failures, each naming the view and the
// behaviour. An exception that leaves the behaviour is a failure too.
std::vector<Failure> run(const Behaviour& behaviour, ViewDriver& view);

// The groups, one file each; behaviours() lists them all.
std::span<const Behaviour> form_behaviours();     // form_behaviour.cpp
std::span<const Behaviour> field_behaviours();    // field_behaviour.cpp
std::span<const Behaviour> grid_behaviours();     // grid_behaviour.cpp
std::span<const Behaviour> command_behaviours();  // command_behaviour.cpp

}  // namespace window_behaviour
