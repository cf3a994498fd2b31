// The document's reader and writer of project files, made of the project
// file serializer: a file is read into a project of its own, which the
// document takes only when the whole file was read, and saving replaces the
// file only by a complete, checked copy.
#pragma once

#include <memory>

#include "app/projectfileaccess.h"

class ProjectDocument;

class SerializerFileAccess : public ProjectFileAccess {
public:
    // Saving writes the view settings of `document`'s first view.
    explicit SerializerFileAccess(ProjectDocument& document) : document_(document) {}

    std::unique_ptr<ProjectData> load(const wxString& path, ProjectFileProgress& progress) override;
    bool save(ProjectData& project, const wxString& path) override;

    bool unsupportedVersion() const override { return unsupported_; }
    bool deprecatedVersion() const override { return deprecated_; }
    bool tooNewVersion() const override { return tooNew_; }
    wxString loadError() const override { return loadError_; }

    void setFormattedOutput(bool formatted) override { formatted_ = formatted; }

private:
    ProjectDocument& document_;
    bool unsupported_ = false;
    bool deprecated_ = false;
    bool tooNew_ = false;
    wxString loadError_;
    bool formatted_ = false;
};
