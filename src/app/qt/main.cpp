#include <cstdio>

int main() {
  std::puts("Tunaro: the window is not built yet.");
  return 0;
}
