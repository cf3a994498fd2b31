/*
 * Turns a project's schedule into an MPX or MS Project XML file. The base constructor checks the
 * options and builds the conversion helper; run then needs a path, fills a new model through the
 * helper, has the format's write render it in memory and passes the text on to replace the file.
 * The derived engines supply default options, dialog texts and the writer.
 */
#include "imex/mpxexportengine.h"

#include <sstream>
#include <stdexcept>

#include <glog/logging.h>

#include "base/text.h"
#include "convert/exportdefaults.h"
#include "convert/mpxwriter.h"
#include "convert/mspdiwriter.h"
#include "convert/project.h"
#include "projectfile/safereplace.h"

namespace qrvexp {

PrjconvExportEngine::PrjconvExportEngine(ProjectData* project, ExportOptions* options,
                                         unsigned format)
    : ExportEngine(project, options)
{
    auto* prjconv = dynamic_cast<PrjconvExportOptions*>(options);
    // Null options fail the cast too, so the format test is not reached with them.
    if (!prjconv || options->format() != format || !project)
        throw std::runtime_error("Export failure: Could not get the export options");
    // The helper numbers the activities as it is built; one added before run would be written with
    // id -1 and unique id 0.
    helper_ = std::make_unique<PrjconvExportHelper>(*project, *prjconv);
}

PrjconvExportEngine::~PrjconvExportEngine() = default;

bool PrjconvExportEngine::chooseFile()
{
    return chooseExportFile(fileTitle(), wildcard(), extension());
}

bool PrjconvExportEngine::run()
{
    if (path_.empty())
        return false;
    model_ = std::make_unique<mpp::project>();
    // Defaults go in first so that the values the conversion sets replace them.
    mpp::set_export_defaults(*model_);
    if (!helper_->convert(*model_)) {
        LOG(WARNING) << "Nothing exported: no calendar was chosen for the export";
        model_.reset();
        return false;
    }
    // Rendering into memory first means a writer that throws leaves the existing file untouched.
    std::ostringstream text;
    write(text, *model_);
    wxString error;
    if (!replaceFileSafely(boost::filesystem::path(std::string(path_.fn_str())), text.str(),
                           nullptr, error))
        throw std::runtime_error(qrv::toUtf8("Export failure: " + error));
    return true;
}

MpxExportEngine::MpxExportEngine(ProjectData* project)
    : MpxExportEngine(project, new MpxExportOptions)
{
}

MpxExportEngine::MpxExportEngine(ProjectData* project, ExportOptions* options)
    : PrjconvExportEngine(project, options, ExportMpx)
{
}

void MpxExportEngine::write(std::ostream& out, const mpp::project& model) const
{
    mpp::write_mpx(out, model);
}

MsXmlExportEngine::MsXmlExportEngine(ProjectData* project)
    : MsXmlExportEngine(project, new MsXmlExportOptions)
{
}

MsXmlExportEngine::MsXmlExportEngine(ProjectData* project, ExportOptions* options)
    : PrjconvExportEngine(project, options, ExportMsXml)
{
}

void MsXmlExportEngine::write(std::ostream& out, const mpp::project& model) const
{
    mpp::write_mspdi(out, model);
}

}  // namespace qrvexp
