#include "layout/currentview.h"

namespace {
CurrentViewSource* installedSource = nullptr;
}

CurrentViewSource* setCurrentViewSource(CurrentViewSource* source)
{
    CurrentViewSource* previous = installedSource;
    installedSource = source;
    return previous;
}

std::optional<ViewSettings> currentViewSettings()
{
    if (!installedSource)
        return std::nullopt;
    return installedSource->currentViewSettings();
}
