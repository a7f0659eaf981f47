#pragma once
// The serial number of a file of the series by its position.

namespace writer {

// first + position. A series selection never writes a first number near the int maximum
// with files after it; should the fields say so anyway, the sum wraps instead of overflowing,
// and the path it gives names no file, whose write and rename then fail with their messages.
constexpr int serial_number(int first, int position) {
  return static_cast<int>(static_cast<long long>(first) + position);
}

}  // namespace writer
