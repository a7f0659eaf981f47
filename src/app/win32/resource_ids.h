#pragma once
// Resource IDs of tunaro.rc (also read by windres: plain defines only).

#define TUNARO_ICON 1
