// What the undoable commands need of the project view that issues them.
//
// The commands sit below the view, the document and the project data in the
// layer order, so they do not name those classes: the view implements this
// interface and hands itself to every command it builds. It answers with
// the document (marked modified and told to update its views after every
// change), the schedule of the storepoint the active layout shows (looked
// up afresh in every Do and Undo, never kept), the view's activity
// selection and the active layout's sort key. Message boxes go through
// qrv::notifier(), so no frame is asked for.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/string.h>

class wxDocument;
class ActivityManager;
class ActivitySelection;

class CommandView {
public:
    virtual ~CommandView() = default;

    // The document whose modified flag the commands set and whose views
    // they update; null only while the view is being torn down.
    virtual wxDocument* commandDocument() const = 0;
    // The schedule of the storepoint the active layout shows now; null when
    // there is none.
    virtual ActivityManager* activityManager() const = 0;
    // The view's selection (a copy of the shared handle); may be null.
    virtual std::shared_ptr<ActivitySelection> getSelection() const = 0;
    // The active layout's sort key: 0 identifier, 1 description, 2 original
    // duration, 3 start, 4 finish, further kinds beyond.
    virtual int sortKey() const = 0;
};

// The common end of every Do and Undo that changed the model: marks the
// view's document modified and updates all its views with the mask.
void announceChange(const CommandView* view, int mask);
void announceChange(wxDocument* document, int mask);
