// The MPX and MS Project XML imports: the file is read whole into the
// conversion model, the import dialog shows what it holds, and the
// conversion turns it into the new project.
#pragma once

#include <istream>
#include <memory>

#include <wx/string.h>

#include "imex/importengine.h"
#include "imex/importproblems.h"

namespace mpp {
struct project;
}

namespace qrvimp {

class PrjconvImportEngine : public ImportEngine {
public:
    ~PrjconvImportEngine() override;

    // The file named by the options' path: read, confirmed in the dialog,
    // converted. A file that cannot be read, or whose working day is
    // shorter than an hour, is reported under the format's caption and
    // imports nothing.
    bool run() override;

    // The model of the last run; null before it.
    const mpp::project* model() const { return model_.get(); }
    const ImportProblems& problems() const { return problems_; }

protected:
    // Throws std::runtime_error "Import failure: Could not get the import
    // options" unless `options` carry `format`.
    PrjconvImportEngine(ProjectData* project, ImportOptions* options, unsigned format);

    virtual void read(std::istream& in, mpp::project& model) const = 0;
    // The caption of the format's error box ("MPX Import Error").
    virtual wxString errorCaption() const = 0;
    virtual wxString doneCaption() const = 0;

private:
    PrjconvImportOptions& options() const;
    bool fail(const wxString& message) const;

    std::unique_ptr<mpp::project> model_;
    ImportProblems problems_;
};

class MpxImportEngine : public PrjconvImportEngine {
public:
    // Options of its own format without a path.
    explicit MpxImportEngine(ProjectData* project);
    MpxImportEngine(ProjectData* project, ImportOptions* options);

protected:
    void read(std::istream& in, mpp::project& model) const override;
    wxString errorCaption() const override { return "MPX Import Error"; }
    wxString doneCaption() const override { return "MPX Import"; }
};

class MsXmlImportEngine : public PrjconvImportEngine {
public:
    explicit MsXmlImportEngine(ProjectData* project);
    MsXmlImportEngine(ProjectData* project, ImportOptions* options);

protected:
    void read(std::istream& in, mpp::project& model) const override;
    wxString errorCaption() const override { return "Microsoft XML Import Error"; }
    wxString doneCaption() const override { return "Microsoft XML Import"; }
};

}  // namespace qrvimp
