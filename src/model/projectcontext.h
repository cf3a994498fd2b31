// What the libraries between the model and the project (filters, layouts,
// organizations) need of the project they belong to. The project data
// implements it; those libraries hold a ProjectContext* that they do not
// own, so they need not link the project library that owns them.
//
// Grows with its users: add a pure virtual query here, with the project
// data's implementation, when a lower library needs another fact about the
// project. Queries answer what holds now; callers must not cache them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>
#include <boost/signals2/connection.hpp>

#include "calendar/baseunit.h"

class ActivityManager;
class LayoutData;
class Storepoint;

class ProjectContext {
public:
    using StorepointSlot = std::function<void(const std::shared_ptr<Storepoint>&)>;

    virtual ~ProjectContext() = default;

    // The schedule of the storepoint that the active layout shows; null
    // when there is no active layout or it shows no storepoint.
    virtual ActivityManager* shownSchedule() const = 0;

    // The project's storepoints in the project's own order; layouts look a
    // storepoint up by identity or legacy properties from first to last.
    virtual std::vector<std::shared_ptr<Storepoint>> storepoints() const = 0;
    // The latest created storepoint (ties: data date, proposed data date,
    // then the schedules' dates); null when the project has none.
    virtual std::shared_ptr<Storepoint> newestStorepoint() const = 0;

    // The unit every schedule of the project counts in.
    virtual schedule::BaseUnit baseUnit() const = 0;
    // The project's title; a layout's printout describes itself with it.
    virtual wxString title() const = 0;

    // The layout every window draws by; null when there is none. Only the
    // layout library and the layers above it dereference it.
    virtual LayoutData* activeLayout() const = 0;

    // Slots called after a storepoint was put into the project or taken out
    // of it, with that storepoint. Before a storepoint the active layout
    // shows is taken out, the project clears that layout's comparisons.
    // Receivers keep the connection scoped to their own lifetime.
    virtual boost::signals2::connection connectStorepointAdded(const StorepointSlot& slot) = 0;
    virtual boost::signals2::connection connectStorepointRemoved(const StorepointSlot& slot) = 0;

protected:
    ProjectContext() = default;
    ProjectContext(const ProjectContext&) = default;
    ProjectContext& operator=(const ProjectContext&) = default;
};
