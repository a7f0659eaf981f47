#include "window_behaviour/behaviours.h"

namespace window_behaviour {

std::span<const Behaviour> command_behaviours() { return {}; }

}  // namespace window_behaviour
