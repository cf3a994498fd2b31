/*
 * Runs section readers in order and carries on after one fails, so a damaged section does not keep
 * later ones from being read; an exception counts as a failure and its message, if it has one,
 * joins the report.
 */
#include "projectfile/sectionrunner.h"

#include <exception>

#include <glog/logging.h>

#include "base/text.h"

bool runSectionReaders(const std::vector<SectionReader>& readers, ProjectFileProgress* progress,
                       std::vector<wxString>* failed)
{
    bool all = true;
    for (const SectionReader& reader : readers) {
        if (progress)
            progress->step(reader.progressText);
        bool ok = false;
        wxString reason;
        try {
            // An empty function counts as a failure.
            ok = reader.read && reader.read();
        } catch (const std::exception& e) {
            LOG(ERROR) << qrv::toUtf8(reader.progressText) << " failed: " << e.what();
            reason = qrv::fromUtf8(e.what());
        } catch (...) {
            LOG(ERROR) << qrv::toUtf8(reader.progressText) << " failed";
        }
        if (!ok && failed)
            failed->push_back(reason.empty() ? reader.what : reader.what + " (" + reason + ")");
        // The reader has already run, so a false all skips nothing.
        all = all && ok;
    }
    return all;
}
