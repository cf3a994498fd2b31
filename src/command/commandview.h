// What the undoable commands need of the project view that issues them.
//
// The commands sit below the view, the document and the project data in the
// layer order, so they do not name those classes: the view implements this
// interface and hands itself to every command it builds. It answers with
// the document (marked modified and told to update its views after every
// change), the storepoint the active layout shows (to which each command
// binds when it is made) and the project's storepoints (among which it
// finds that storepoint again in every Do and Undo), the view's activity
// selection, the active layout's sort key and network lines, and the
// status bar's progress gauge. Message boxes go through qrv::notifier(), so
// no frame is asked for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/string.h>

#include "layout/networklines.h"

class wxDocument;
class ActivitySelection;
class LayoutData;
class ProjectData;
class Storepoint;

class CommandView {
public:
    virtual ~CommandView() = default;

    // The document whose modified flag the commands set and whose views
    // they update; null only while the view is being torn down.
    virtual wxDocument* commandDocument() const = 0;
    // The storepoint the active layout shows now; null when there is none.
    virtual std::shared_ptr<Storepoint> shownStorepoint() const = 0;
    // The storepoints the project holds now.
    virtual std::vector<std::shared_ptr<Storepoint>> projectStorepoints() const = 0;
    // The view's selection (a copy of the shared handle); may be null.
    virtual std::shared_ptr<ActivitySelection> getSelection() const = 0;
    // The active layout's sort key: 0 identifier, 1 description, 2 original
    // duration, 3 start, 4 finish, further kinds beyond.
    virtual int sortKey() const = 0;

    // The step between proposed activity numbers of the shown storepoint
    // (10 unless the project sets another).
    virtual uint32_t idIncrement() const = 0;

    // The active layout's network lines by activity identifier. Reading
    // the map gives no activity a line; the changes mark the layout
    // modified.
    virtual const NetworkLineMap& networkLines() const = 0;
    // The activity's line in the active layout. An activity without one is
    // given the highest line + 1, which the layout records (not as a
    // change), so activities asked about one after another get one line
    // each. -1 without a layout.
    virtual int32_t networkLine(const wxString& id) = 0;
    // The highest line in use, 0 when none.
    virtual int32_t maxNetworkLine() const = 0;
    // Sets each listed line (negative ones are ignored).
    virtual void mergeNetworkLines(const NetworkLineMap& lines) = 0;
    // Erases the lines of the identifiers.
    virtual void removeNetworkLines(const std::vector<wxString>& ids) = 0;

    // After the schedule's activity codes changed: brings the active
    // layout's code options in line with them (new codes get an option,
    // options of vanished codes go) ...
    virtual void syncCodeOptions() = 0;
    // ... and refreshes the view's code controls, rebuilding the code
    // selector when asked.
    virtual void refreshActivityCodes(bool rebuildSelector) = 0;

    // The network diagram's loose texts and images belong to a layout. The
    // view answers the layout it shows now (null when none), and keeps one
    // selected loose text and one selected loose image (-1 for none). Views
    // without a network diagram keep the neutral answers.
    virtual std::shared_ptr<LayoutData> shownLayout() const { return nullptr; }
    virtual int selectedLooseText() const { return -1; }
    virtual void setSelectedLooseText(int /*id*/) {}
    // Answers the former selection; selecting an image enables Delete.
    virtual int setSelectedLooseImage(int /*id*/) { return -1; }
    virtual int clearSelectedLooseImage() { return -1; }
    // Shows or hides the loose-text editor pane ("loosetext").
    virtual void showLooseTextPane(bool /*show*/) {}
    // The progress-update commands work on the project itself (its update
    // mode and the copy it keeps) and switch the view's Schedule menu
    // between its two states. Views without a project keep the neutral
    // answers, and those commands then refuse.
    virtual ProjectData* commandProject() const { return nullptr; }
    virtual void setUpdateMenuState(bool /*updating*/) {}

    // The status bar's progress gauge, for commands that take a while:
    // shown, given a range and a text, advanced, hidden again.
    virtual void showProgress() = 0;
    virtual void setProgressRange(int range) = 0;
    virtual void setProgress(int value) = 0;
    virtual void setProgressText(const wxString& text) = 0;
    virtual void hideProgress() = 0;
};

// The common end of every Do and Undo that changed the model: marks the
// view's document modified and updates all its views with the mask.
void announceChange(const CommandView* view, int mask);
void announceChange(wxDocument* document, int mask);
// The end of a Do or Undo that changed only what the chart draws (loose
// texts and images); true, for the command's result.
bool announceChartChange(const CommandView* view);
