/*
 * Keeps one hook pointer per Step, set by InjectedFault's constructor, cleared by its destructor
 * and looked up by injected_error without a lock.
 */
#include "platform/injected_faults.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

std::array<InjectedFault*, static_cast<std::size_t>(Step::count_)> installed{};

}  // namespace

InjectedFault::InjectedFault(Step step, StepHook hook) : step_(step), hook_(std::move(hook)) {
  installed[static_cast<std::size_t>(step_)] = this;
}

InjectedFault::~InjectedFault() { installed[static_cast<std::size_t>(step_)] = nullptr; }

int injected_error(Step step, std::int64_t offset) {
  InjectedFault* fault = installed[static_cast<std::size_t>(step)];
  if (fault == nullptr) return 0;
  // Counted before the hook decides, so steps it lets go on count too.
  ++fault->hits_;
  return fault->hook_ ? fault->hook_(offset) : 0;
}

}  // namespace platform
