#include "window_behaviour/behaviours.h"

namespace window_behaviour {

std::span<const Behaviour> grid_behaviours() { return {}; }

}  // namespace window_behaviour
