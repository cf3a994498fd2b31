/*
 * Stands in for the user, the clock and the message display while a test runs an import. An import
 * call puts the file's path, and for some formats the dialog's answer, into `ui`, then runs the
 * import engine on `project`; the engine puts its questions to `ui`, which notes each one and
 * returns the prepared answer. Tests then read the outcome through `schedule()` and the helpers
 * built on it. Answers and records stay in `ui` from one import to the next.
 */
#include "importfixture.h"

#include <fstream>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "convert/project.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "testenv.h"

namespace imextest {

namespace {

// Its lifetime is what `progressOpen` reports: a test can tell that the import let go of its
// progress display by finding the flag false again.
class RecordedProgress : public qrvimp::ImportProgress {
public:
    explicit RecordedProgress(ScriptedImportUi& ui) : ui_(ui) { ui_.progressOpen = true; }
    ~RecordedProgress() override { ui_.progressOpen = false; }
    void update(int value, const wxString& message) override
    {
        // The checks don't stop the test, so a value out of range is still recorded below.
        EXPECT_GE(value, 0);
        EXPECT_LE(value, ui_.progressMaximum);
        ui_.progress.emplace_back(value, message);
    }

private:
    ScriptedImportUi& ui_;
};

}  // namespace

std::optional<wxString> ScriptedImportUi::chooseOpenFile(const wxString& message,
                                                         const wxString& wildcard)
{
    fileQuestions.emplace_back(message, wildcard);
    return path;
}

std::unique_ptr<qrvimp::ImportProgress> ScriptedImportUi::startProgress(const wxString& title,
                                                                        const wxString& message,
                                                                        int maximum)
{
    ++progressShown;
    // Has to be set before the first `update()`, which checks its value against it. The opening
    // text is stored as step 0, so `progress` holds one entry more than there were updates.
    progressMaximum = maximum;
    progress.emplace_back(0, title + ": " + message);
    return std::make_unique<RecordedProgress>(*this);
}

std::optional<qrvimp::XerChoice> ScriptedImportUi::chooseXerOrganization(
    const std::vector<wxString>& codeTypes)
{
    dialogShown = true;
    offeredCodeTypes = codeTypes;
    return choice;
}

std::optional<qrvimp::PrjconvImportChoice> ScriptedImportUi::confirmPrjconvImport(
    const wxString& path, const mpp::project& model)
{
    // Noted before the answer is looked at, so a cancelled dialog counts as shown too.
    confirmed.push_back(path);
    if (!prjconvChoice)
        return std::nullopt;
    // Works on a copy; otherwise the file's calendars would pile up in `prjconvChoice` over
    // several imports.
    qrvimp::PrjconvImportChoice answer = *prjconvChoice;
    // An empty list that is set differs from one not set: it leaves no calendar chosen, while
    // unset takes every calendar of the file.
    if (prjconvCalendars) {
        answer.calendars = *prjconvCalendars;
    } else {
        for (const auto& entry : model.calendars)
            answer.calendars.push_back(wxString::FromUTF8(entry.first));
    }
    return answer;
}

std::optional<qrvimp::CsvImportChoice> ScriptedImportUi::chooseCsvMapping(const wxString& path)
{
    csvDialogPaths.push_back(path);
    return csvChoice;
}

// Starts a table; the rows added next belong to it until another `table()` call. For example, name
// "T" with fields "a" and "b" gives the lines "%T", tab, "T" and "%F", tab, "a", tab, "b".
XerText& XerText::table(const std::string& name, const std::vector<std::string>& fields)
{
    lines_.push_back("%T\t" + name);
    std::string line = "%F";
    for (const std::string& f : fields)
        line += "\t" + f;
    lines_.push_back(line);
    return *this;
}

XerText& XerText::row(const std::vector<std::string>& values)
{
    // Values are matched to fields by position alone and written as they are, so a tab inside a
    // value would begin another field.
    std::string line = "%R";
    for (const std::string& v : values)
        line += "\t" + v;
    lines_.push_back(line);
    return *this;
}

std::string XerText::text(bool header) const
{
    std::string out;
    if (header)
        out =
            "ERMHDR\t8.0\t2024-03-19\tProject\tadmin\tAdmin\tdbxDatabaseNoName\tProject "
            "Management\tUSD\r\n";
    for (const std::string& line : lines_)
        out += line + "\r\n";
    // The end mark closes the text without a line break.
    return out + "%E";
}

// The scoped members are declared last, so they are built after the notifier and clock they refer
// to and destroyed before them. The body already runs with the fixed time, 13:00 on the day.
ImportFixture::ImportFixture()
    : clock(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 10),
                                     boost::posix_time::hours(13))),
      scopedNotifier_(notifier),
      scopedClock_(clock)
{
    project.createStorepoint("Storepoint 1", false);
    project.activeLayout()->addMissingDefaultBars();
}

wxString ImportFixture::writeFile(const std::string& name, const std::string& bytes) const
{
    // Binary mode keeps CR LF as given on every platform. The unnamed stream closes at the end of
    // this statement, so the bytes are written out before the import opens the file.
    std::ofstream(dir.path() + "/" + name, std::ios::binary) << bytes;
    return dir.at(name);
}

qrvimp::ImportResult ImportFixture::importFile(const wxString& path)
{
    ui.path = path;
    return qrvimp::importNewProject(project, qrvimp::ImportXer, ui);
}

qrvimp::ImportResult ImportFixture::importFile(const wxString& path, unsigned format)
{
    ui.path = path;
    return qrvimp::importNewProject(project, format, ui);
}

qrvimp::ImportResult ImportFixture::importCsv(const std::string& text,
                                              const qrvimp::CsvImportChoice& choice)
{
    ui.path = writeFile("plan.csv", text);
    ui.csvChoice = choice;
    return qrvimp::importNewProject(project, qrvimp::ImportCsv, ui);
}

qrvimp::ImportResult ImportFixture::importText(const std::string& text)
{
    // The name is fixed, so a second text in the same fixture replaces the first file.
    return importFile(writeFile("plan.xer", text));
}

qrvimp::ImportResult ImportFixture::importText(const std::string& text,
                                               qrvimp::XerOrganization organization,
                                               const std::vector<wxString>& ticked)
{
    ui.choice = qrvimp::XerChoice{organization, ticked};
    return importText(text);
}

std::vector<wxString> ImportFixture::messagesButTheDataDate() const
{
    std::vector<wxString> others;
    // A notice followed by further lines is kept whole, since the extra lines may say something
    // the test must see.
    for (const auto& m : notifier.messages())
        if (!m.message.StartsWith("The file states no data date.") || m.message.Contains("\n"))
            others.push_back(m.message);
    return others;
}

ActivityManager& ImportFixture::schedule() const
{
    return *project.activeLayout()->storepoint()->activityManager();
}

const Activity& ImportFixture::activity(const wxString& id) const
{
    const Activity* a = schedule().findActivity(id);
    if (!a) {
        // A fatal assertion can't be used in a function that returns a value, so this records the
        // failure and the test carries on. The static placeholder keeps the returned reference
        // valid after the call.
        ADD_FAILURE() << "no activity " << id;
        static const Activity none("", schedule::Day);
        return none;
    }
    return *a;
}

wxString ImportFixture::calendarName(const wxString& id) const
{
    const auto calendar = schedule().calendarOf(&activity(id));
    return calendar ? wxString::FromUTF8(calendar->getName()) : wxString("<none>");
}

wxString ImportFixture::cell(const wxString& id, ColumnKind kind) const
{
    const LayoutData& layout = *project.activeLayout();
    return layout.tableManager().cellText(Column(kind), layout.getStorepoint(), activity(id)).text;
}

bool ImportFixture::hasOwnCalendar(const wxString& id) const
{
    return !schedule().usesDefaultCalendar(&activity(id));
}

std::string riversidePath()
{
    return qvtest::dataDir() + "/imex/riverside.xer";
}

}  // namespace imextest
