/*
 * Keeps one process-wide set of dialog hooks, created on first call.
 */
#include "resource/resourcedialogs.h"

ResourceDialogHooks& resourceDialogHooks()
{
    static ResourceDialogHooks hooks;
    return hooks;
}
