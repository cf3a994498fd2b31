// The places where the shell reaches windows and services built in libraries
// above it (the project view, the start page, dialogs, the spelling engine)
// or beside it (the project file reader and writer). The program's main
// fills them before start-up; tests fill the ones they drive. Every hook is
// optional: an empty one gets the plain behaviour its comment names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/string.h>
#include <wx/window.h>
#include <boost/date_time/gregorian/greg_date.hpp>

class Activity;
class ProjectData;
class ProjectDocument;
class ProjectFileAccess;
class ProjectViewBase;
class wxPrintout;
struct NodeDateOptions;

// One spell check of several texts with the user: one dialog serves the
// whole check and goes when the run is destroyed.
class SpellCheckRun {
public:
    virtual ~SpellCheckRun() = default;
    // The corrected text, or nothing once the user stopped the check.
    virtual std::optional<wxString> check(const wxString& text) = 0;
};

// The spelling engine, opaque to the shell: the main frame owns it.
class SpellingEngine {
public:
    virtual ~SpellingEngine() = default;

    // A check whose dialog sits over `parent`; with a `view` the dialog
    // shows the activity the view is checking. Plain: each text checked
    // on its own with checkText.
    virtual std::unique_ptr<SpellCheckRun> beginCheck(wxWindow* parent, ProjectViewBase* view);

    // Checks `text` with the user, asking about each misspelt word in a
    // dialog over `parent`: the corrected text, or nothing when the user
    // stopped the check. An engine that knows no words changes nothing.
    virtual std::optional<wxString> checkText(const wxString& text, wxWindow* parent)
    {
        (void)parent;
        return text;
    }
};

struct PasteOptions;

struct SpellingSetup {
    wxString dictionaryPath;
    wxString language;
    // The user's word file, read when the engine starts and written when
    // it ends.
    wxString personalDictionaryPath;
};

// The five rows and buttons of the activity editor that can be hidden.
struct EditorOptionValues {
    bool row1 = true;
    bool row2 = true;
    bool row3 = true;
    bool row4 = true;
    bool buttons = true;

    bool operator==(const EditorOptionValues& o) const
    {
        return row1 == o.row1 && row2 == o.row2 && row3 == o.row3 && row4 == o.row4 &&
               buttons == o.buttons;
    }
};

// What the user chose for a new project.
struct NewProjectChoice {
    wxString title;
    wxString description;
    boost::gregorian::date start;
    wxString calendarName;  // "5 Day", "6 Day" or "7 Day"
};

struct ImportOutcome {
    bool succeeded = false;
    bool scheduleAfter = false;
};

struct ShellHooks {
    // The view of a project document. Empty: a plain view that shows the
    // project's window and nothing in it.
    std::function<ProjectViewBase*()> createView;

    // Makes the spelling engine and initialises it, setting `ready` when
    // that succeeded; runs on the spelling thread. Empty: no engine, never
    // ready.
    std::function<SpellingEngine*(const SpellingSetup& setup, bool& ready)> loadSpellingEngine;

    // The Activity Editor Options dialog: edits `values` and answers true
    // for OK. Empty: the command does nothing.
    std::function<bool(wxWindow* parent, EditorOptionValues& values)> editEditorOptions;

    // The About dialog. Empty: a message with the name and version.
    std::function<void(wxWindow* parent)> showAbout;

    // The reader and writer of one project's file. Empty: opening and
    // saving fail with their usual messages.
    std::function<std::unique_ptr<ProjectFileAccess>(ProjectDocument& document)> fileAccess;

    // The New Project dialog; nothing for Cancel. Empty: a project starting
    // today on the "5 Day" calendar, without a title.
    std::function<std::optional<NewProjectChoice>(wxWindow* parent)> askNewProject;

    // Runs an import of `kind` into the empty document's project. Empty:
    // imports fail.
    std::function<ImportOutcome(ProjectDocument& document, int kind)> importProject;

    // File > Project Info of a project view, over `parent`. Empty: the view
    // offers no such item.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showProjectInfo;

    // The Format window of a project view, over `parent`, on `page` (0
    // Timescale, 1 Columns, 2 Bars, 3 Network, 4 Sightlines, 5 Organization,
    // 6 Rows, 7 Dates, 8 Critical). Empty: the view offers no Format menu.
    std::function<void(ProjectViewBase& view, wxWindow* parent, int page)> showFormatOptions;
    // Whether an import of `kind` can run; the menu items of the others
    // are disabled. Empty: every kind can while importProject is set.
    std::function<bool(int kind)> importAvailable;

    // Exports the document's project in one format bit; true when a file
    // was written. Empty: exports fail.
    std::function<bool(ProjectDocument& document, unsigned format)> exportProject;

    // Whether a format can be exported; the menu items of the others are
    // disabled. Empty: none can.
    std::function<bool(unsigned format)> exportAvailable;

    // The calendar editor, the activity code library, the ZAV Ivizozi
    // settings, the explanation review and the find activity dialog of a
    // project view, over `parent`. Empty: the view offers no such item.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showCalendarEditor;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showCodeLibrary;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showCheckerSettings;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> reviewExplanations;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> findActivity;

    // The chart's "Lag (A to B) To..." on the view's context relationship:
    // a day for the successor's end, and the lag that reaches it. Empty: the
    // item is disabled.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> lagContextRelationship;

    // The Explain button of a ZAV Ivizozi note about the activity
    // `activityId`, `kind` an explanation type (3 duration, 4 lag, 5 total
    // float, 6 free float, 7 constraint): true when an explanation was
    // recorded. Empty: none is.
    std::function<bool(ProjectViewBase& view, wxWindow* parent, const wxString& activityId,
                       int kind)>
        explainFinding;

    // Schedule > Begin Update and Update on Schedule of a project view:
    // their dialogs, each submitting its one command on OK. Empty: the
    // items are disabled.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showBeginUpdate;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showUpdateOnSchedule;

    // The node date options of a network node, titled `title`, over
    // `parent`: edits `options` and answers true for OK. Empty: the network
    // context menu's node date items are disabled.
    std::function<bool(wxWindow* parent, const wxString& title, NodeDateOptions& options)>
        editNodeDateOptions;

    // Schedule > Sort... of a project view, over `parent`. Empty: the view
    // offers no such item.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showSort;
    // The filters, scheduling options, storepoint and layout dialogs of a
    // project view, by the view's menu command id (Filters,
    // SchedulingOptions, CreateStorepoint, ManageStorepoints,
    // CompareStorepoints, ManageLayouts), over `parent`. Empty: the view
    // offers no such items.
    std::function<void(ProjectViewBase& view, wxWindow* parent, int command)> showManagementDialog;

    // File > Page Setup, Print Preview, Page Layout and Print of a project
    // view (the toolbar's Print too), over `parent`. Empty: the view offers
    // no such item.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> pageSetup;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> printPreview;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showPageLayout;
    std::function<void(ProjectViewBase& view, wxWindow* parent)> print;
    // The printout of a project view, which the caller owns: what the
    // view's OnCreatePrintout answers, and so what Print, Print Preview and
    // the document framework's printing print. Empty: no printout.
    std::function<wxPrintout*(ProjectViewBase& view)> createPrintout;
    // The Reports dialog of a project view, over `parent`. Empty: the view
    // offers no Reports item.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> showReports;

    // The chart's "Edit Relationships..." on the view's context
    // relationships, over `parent`. Empty: the item is disabled.
    std::function<void(ProjectViewBase& view, wxWindow* parent)> editContextRelationships;
    // The Add Successor dialog of a link drawn from `predecessor` to empty
    // chart space, `type` preselected (a relationship type): the chosen
    // successors and the chosen type in `type`; false for Cancel. Empty:
    // such a link makes nothing.
    std::function<bool(ProjectViewBase& view, Activity& predecessor, int& type,
                       std::vector<Activity*>& successors)>
        chooseSuccessors;
    // The Paste dialog over `parent`: how pasted activities are named and
    // what comes with them; false for Cancel. Empty: the defaults.
    std::function<bool(wxWindow* parent, PasteOptions& options)> askPasteOptions;

    // Drops the mouse action in progress at exit. Empty: nothing.
    std::function<void()> resetMouseAction;
};
