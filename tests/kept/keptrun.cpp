/*
 * Takes one input through a fixed sequence of steps and gathers the text of each result under its
 * kept file name. One project is opened, scheduled and then exported in each format of kExports;
 * an export that can be imported is read into a second project, which is scheduled in turn.
 * Recorded messages are taken out after each step, so the order of the calls decides which text a
 * message lands in. Relative file names resolve in a temporary work folder, whose path is replaced
 * in the texts at the end.
 */
#include "keptrun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/clock.h"
#include "base/notifier.h"
#include "imex/exportengine.h"
#include "imex/exportoptions.h"
#include "imex/importoptions.h"
#include "keptanswers.h"
#include "kepttable.h"
#include "project/projectdata.h"
#include "tempdir.h"

namespace kept {

namespace fs = std::filesystem;

namespace {

// "Now" of every run: a Wednesday afternoon, after the sample's data date.
const boost::posix_time::ptime kNow(boost::gregorian::date(2025, 6, 11),
                                    boost::posix_time::hours(14) + boost::posix_time::minutes(30));

struct ExportStep {
    unsigned format;
    const char* label;
    // The file the save dialog is answered with, in the run's folder.
    const char* file;
    // Its kept name.
    const char* kept;
    // The import that reads it again, 0 for none; and the stem of the
    // kept tables of that import.
    unsigned importFormat;
    // Read only where importFormat is not 0; a row with an import needs a stem here, because a
    // std::string is made from it.
    const char* reimport;
};

// In the order of the Export menu's formats a user would go through.
const ExportStep kExports[] = {
    {qrvexp::ExportCsv, "CSV", "exported.csv", "export.csv", qrvimp::ImportCsv, "reimport-csv"},
    {qrvexp::ExportRelationships, "Relationship CSV", "exported-relationships.csv",
     "export-relationships.csv", 0, nullptr},
    {qrvexp::ExportXer, "XER", "exported.xer", "export.xer", qrvimp::ImportXer, "reimport-xer"},
    {qrvexp::ExportSdef, "SDEF", "exported-sdef.txt", "export-sdef.txt", 0, nullptr},
    {qrvexp::ExportMpx, "MPX", "exported.mpx", "export.mpx", qrvimp::ImportMpx, "reimport-mpx"},
    {qrvexp::ExportMsXml, "MS Project XML", "exported.xml", "export.xml", qrvimp::ImportMsXml,
     "reimport-xml"},
};

// The current folder for one run, given back afterwards.
class InFolder {
public:
    // The former folder is read before the body changes it; if the change throws, there is nothing
    // to give back.
    explicit InFolder(const std::string& folder) : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~InFolder()
    {
        // The overload with an error code does not throw, and an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

// Binary mode keeps line ends as the export wrote them. A file that cannot be opened gives the
// empty text.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The messages recorded since the last call, and forgotten.
std::vector<Shown> takeMessages(qrv::RecordingNotifier& notifier)
{
    std::vector<Shown> shown;
    for (const auto& m : notifier.messages()) {
        // A question gets its default button, as a user who takes what is
        // offered answers it.
        std::string answer;
        // A message with neither Yes/No nor Cancel in its style keeps an empty answer, which
        // messagesText takes as nothing asked.
        if (m.style & (wxYES_NO | wxCANCEL)) {
            const int button = qrv::defaultAnswer(m.style);
            answer = button == wxYES      ? "Yes"
                     : button == wxNO     ? "No"
                     : button == wxCANCEL ? "Cancel"
                                          : "OK";
        }
        shown.push_back(
            Shown{std::string(m.caption.ToUTF8()), std::string(m.message.ToUTF8()), answer});
    }
    // Without this the next table would list these messages again.
    notifier.clear();
    return shown;
}

// The end of a heading after Schedule Now: nothing for a run that went well. A run can fail
// without a reason, since scheduleNow fills `failure` only when the run threw.
std::string scheduledHow(bool ok, const std::string& failure)
{
    if (ok)
        return "";
    return failure.empty() ? " (the run failed)" : " (the run failed: " + failure + ")";
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty `from` is found at every position, so the loop would not end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

Outputs runInput(const Input& input)
{
    // The clock and the notifier are declared before the scopes that refer to them, and so outlive
    // them.
    qrv::FixedClock clock(kNow);
    qrv::ScopedClock scopedClock(clock);
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier scopedNotifier(notifier);
    qvtest::TempDir work;
    Outputs out;
    // The lambda lets a failed open leave the steps early and still reach the replacing of paths
    // below. At its end the projects are gone and the former folder is current again, before
    // `work` is destroyed.
    [&] {
        InFolder here(work.path());

        ProjectData project;
        std::string note;
        const bool opened = input.open(project, note);
        const std::string how = input.how + note;
        // Written even when nothing was opened, so the messages that tell why are kept and the
        // outputs are not empty.
        out["table.txt"] = tableText(project, how + (opened ? "" : ": nothing was opened"),
                                     takeMessages(notifier));
        if (!opened)
            return;

        std::string failure;
        const bool scheduled = scheduleNow(project, &failure);
        const std::string afterF9 = how + ", then Schedule Now";
        out["table-f9.txt"] =
            tableText(project, afterF9 + scheduledHow(scheduled, failure), takeMessages(notifier));

        std::string exportNotes = afterF9 +
                                  ", then each export with the Export Options as they open "
                                  "(\"Schedule before exporting\" ticked)\n";
        for (const ExportStep& step : kExports) {
            DefaultExportUi ui([&project] { scheduleNow(project); });
            ui.path = step.file;
            // Counted as written only if the export reports success and the file is there to be
            // read below.
            const bool written =
                qrvexp::exportProject(project, step.format, ui) && fs::exists(step.file);
            // The messages are taken before the check for a missing file, so those of a failed
            // export stay under its own label.
            exportNotes += std::string("\n") + step.label + ": " +
                           (written ? "written" : "not written") + "\n" +
                           messagesText(takeMessages(notifier));
            if (!written)
                continue;
            out[step.kept] = bytesOf(step.file);
            if (!step.importFormat)
                continue;

            // A project of its own for each import leaves the one being exported untouched for the
            // next format.
            ProjectData again;
            const std::string reimported = afterF9 + ", exported to " + step.label +
                                           ", that file imported as " +
                                           importFormatName(step.importFormat);
            std::string reimportNote;
            const bool imported = importAsUser(again, step.file, step.importFormat, reimportNote);
            out[std::string(step.reimport) + ".txt"] = tableText(
                again, reimported + reimportNote + (imported ? "" : ": nothing was imported"),
                takeMessages(notifier));
            if (!imported)
                continue;
            // An earlier run may have left its reason here, and a run that fails without throwing
            // would be reported with it.
            failure.clear();
            const bool ok = scheduleNow(again, &failure);
            out[std::string(step.reimport) + "-f9.txt"] = tableText(
                again,
                reimported + reimportNote + ", then Schedule Now" + scheduledHow(ok, failure),
                takeMessages(notifier));
        }
        out["export-messages.txt"] = exportNotes;
    }();

    // Nothing of the machine the run was made on.
    std::error_code ignored;
    // A folder reached through a symbolic link has two spellings, and a text may hold either. If
    // resolving fails this is empty, and replaceAll then changes nothing.
    const std::string canonical = fs::weakly_canonical(work.path(), ignored).string();
    // Exported files are changed here too, but only after they were imported again from disk.
    for (auto& [name, text] : out) {
        replaceAll(text, work.path(), "<dir>");
        replaceAll(text, canonical, "<dir>");
    }
    return out;
}

}  // namespace kept
