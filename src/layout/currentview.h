// Where the layout writer finds the scroll and zoom state of the window the
// user works in. The view lives far above the layouts, so the application
// installs a source here when it starts; without one (tests, tools, a
// project saved with no view open) there is no current view.
#pragma once

#include <optional>

#include "layout/layoutsettings.h"

class CurrentViewSource {
public:
    virtual ~CurrentViewSource() = default;
    // The current view's canvas positions, device units per base unit and
    // zooms for the network diagram and the bar chart, with present set;
    // nothing when no view is current.
    virtual std::optional<ViewSettings> currentViewSettings() const = 0;
};

// Not owned; null removes the source. Returns the source it replaces.
CurrentViewSource* setCurrentViewSource(CurrentViewSource* source);
// The installed source's answer; nothing when none is installed.
std::optional<ViewSettings> currentViewSettings();
