// Puts the dialogs of this library where the application shell and the
// project view reach them (the shell's hooks). The program's main and the
// tests that run the whole program call it.
#pragma once

struct ShellHooks;

void installDialogHooks(ShellHooks& hooks);
