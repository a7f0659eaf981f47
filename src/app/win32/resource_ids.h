#pragma once
// Resource IDs of tunaro.rc (also read by windres: plain defines only).

#define TUNARO_ICON 1
#define TUNARO_FLOPPY 10
#define TUNARO_FOLDER 11
#define TUNARO_HELP 12
