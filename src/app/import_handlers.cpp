#include "app/main_form.h"

// Placeholders until the import commands land.
void TfrmMain::sbtnASXClick() {}
void TfrmMain::sbtnMP3Click() {}
