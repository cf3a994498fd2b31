// What the libraries between the model and the project (filters, layouts,
// organizations) need of the project they belong to. The project data
// implements it; those libraries hold a ProjectContext* that they do not
// own, so they need not link the project library that owns them.
//
// Grows with its users: add a pure virtual query here, with the project
// data's implementation, when a lower library needs another fact about the
// project. Queries answer what holds now; callers must not cache them.
#pragma once

class ActivityManager;

class ProjectContext {
public:
    virtual ~ProjectContext() = default;

    // The schedule of the storepoint that the active layout shows; null
    // when there is no active layout or it shows no storepoint.
    virtual ActivityManager* shownSchedule() const = 0;

protected:
    ProjectContext() = default;
    ProjectContext(const ProjectContext&) = default;
    ProjectContext& operator=(const ProjectContext&) = default;
};
