// One HTML report template: a ".tpl" file that ctemplate expands against a
// project. Construction reads the file's "report-title" and
// "report-description" meta tags; expand() fills the dictionary of project
// figures and lets the four table modifiers ("x-activity-table=",
// "x-activity-code-table=", "x-cpm-checker-table=", "x-cost-account-table=")
// write their tables where the template calls them.
//
// Dictionary values are the project's texts as they are: a template writes
// them with ctemplate's ":h" modifier so that names from imported files
// cannot add markup. The tables escape what they write themselves.
#pragma once

#include <wx/string.h>

namespace ctemplate {
class TemplateDictionary;
}

class ProjectData;

class ReportTemplate {
public:
    // Registers the modifiers, then reads the title and description of
    // `directory`/`fileName`. Never fails: a file that cannot be read
    // leaves both texts empty.
    ReportTemplate(const wxString& directory, const wxString& fileName, ProjectData* project);
    virtual ~ReportTemplate() = default;

    wxString getTitle() const { return title_; }
    wxString getDescription() const { return description_; }
    const wxString& directory() const { return directory_; }
    const wxString& fileName() const { return fileName_; }
    ProjectData* project() const { return project_; }

    // Whether the activity tables group their rows by the activity codes
    // the active layout shows; the reports dialog sets it before each use.
    bool organizeByCodes = false;

    // The report's HTML: the template expanded against the project as its
    // active layout shows it. A template the engine cannot load or parse
    // gives an empty text. Exceptions of the dictionary reach the caller;
    // either way the template is no longer current afterwards.
    wxString expand();

    // Registers the table modifiers with the engine, once per process.
    static void registerModifiers();
    // Sets every dictionary value from the project.
    void fillDictionary(ctemplate::TemplateDictionary& dictionary) const;

    // The template being expanded, null between expansions; the table
    // modifiers reach the project and the grouping flag through it. One
    // expansion at a time, on the GUI thread.
    static ReportTemplate* current;

private:
    wxString directory_;
    wxString fileName_;
    wxString title_;
    wxString description_;
    ProjectData* project_;
};

// The meta tag's content in `text`: the last <meta name="NAME"
// content="..."> (any letter case; the name attribute first, ">" right
// after the content's quote), trimmed and unescaped; empty when none.
wxString reportMetaContent(const wxString& text, const wxString& name);
