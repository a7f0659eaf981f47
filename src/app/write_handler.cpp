#include "app/main_form.h"

// Placeholder until the write command lands.
void TfrmMain::sbtnExecClick() {}
