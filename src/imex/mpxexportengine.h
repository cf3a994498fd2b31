// The MPX and MS Project XML exports: the current schedule is converted
// into a fresh conversion model, written in the format, and the file is
// replaced only once the whole text is safely on disk.
#pragma once

#include <memory>
#include <ostream>

#include <wx/string.h>

#include "imex/exportengine.h"
#include "imex/prjconvexport.h"

namespace mpp {
struct project;
}

namespace qrvexp {

class PrjconvExportEngine : public ExportEngine {
public:
    ~PrjconvExportEngine() override;

    bool chooseFile() override;
    // False, writing nothing, without a path or when the conversion fails
    // (no calendar exported). Throws std::runtime_error when the file
    // cannot be written; the file that was there stays as it was.
    bool run() override;

    // The model of the last run; null before it and after a failed
    // conversion.
    const mpp::project* model() const { return model_.get(); }

protected:
    // Throws std::runtime_error "Export failure: Could not get the export
    // options" unless `options` carry `format`.
    PrjconvExportEngine(ProjectData* project, ExportOptions* options, unsigned format);

    virtual void write(std::ostream& out, const mpp::project& model) const = 0;
    virtual wxString fileTitle() const = 0;
    virtual wxString wildcard() const = 0;
    virtual wxString extension() const = 0;

private:
    std::unique_ptr<PrjconvExportHelper> helper_;
    std::unique_ptr<mpp::project> model_;
};

class MpxExportEngine : public PrjconvExportEngine {
public:
    // Options of its own format: no switches, no calendars.
    explicit MpxExportEngine(ProjectData* project);
    MpxExportEngine(ProjectData* project, ExportOptions* options);

protected:
    void write(std::ostream& out, const mpp::project& model) const override;
    wxString fileTitle() const override { return "Export MPX File..."; }
    wxString wildcard() const override { return "MPX Files|*.mpx"; }
    wxString extension() const override { return ".mpx"; }
};

class MsXmlExportEngine : public PrjconvExportEngine {
public:
    explicit MsXmlExportEngine(ProjectData* project);
    MsXmlExportEngine(ProjectData* project, ExportOptions* options);

protected:
    void write(std::ostream& out, const mpp::project& model) const override;
    wxString fileTitle() const override { return "Export Microsoft Project XML File..."; }
    wxString wildcard() const override { return "Microsoft Project XML Files|*.xml"; }
    wxString extension() const override { return ".xml"; }
};

}  // namespace qrvexp
