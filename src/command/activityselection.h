// The activities a view has selected, the one among them that has the focus
// (shown in the editor panels, scrolled to by the charts) and the table field
// the user last worked in. The selection is itself an activity source, so
// panels can be fed from the selected activities as from the whole schedule.
//
// It follows its manager: an activity deleted from the schedule leaves the
// selection (with a removal announced like any other), so the selection
// never holds a pointer to a deleted activity, and the focus passes on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include <wx/string.h>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "model/activitysource.h"

class Activity;
class ActivityManager;

// The table cell field with the focus: a column kind and, for the activity
// code column, the code's name (empty for the other columns).
struct FocusedField {
    int kind = 0;  // the identifier column until the table says otherwise
    wxString name;

    bool operator==(const FocusedField& other) const
    {
        return kind == other.kind && name == other.name;
    }
    bool operator!=(const FocusedField& other) const { return !(*this == other); }
};

// Every change asked for through select, toggle, deselect, clear and focus
// first calls the selection's before-change step, whoever asks: the view
// applies what the user typed into the activity editor there, before the
// editor's reload for the new selection could drop it. Calls that change
// nothing, and the removals that follow the schedule, do not call it.
//
// Signals (those of ActivitySource, plus the focus), each delivered to its
// receivers in connection order; receivers keep scoped connections.
//   activityAdded (activity, null)  an activity joined the selection
//   activityRemoved (activity)      an activity left it, one at a time
//   sourceCleared ()                the set changed in bulk (clear, prune)
//   focusChanged (activity or null) the focus moved
// The focus follows the set: the first activity selected into an empty
// selection takes it; when the focused activity leaves, the earliest
// selected activity still in the set takes it, or none. Focus changes that
// follow a set change are announced after that change.
class ActivitySelection : public ActivitySource {
    using Set = boost::multi_index_container<
        const Activity*,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<>,
            boost::multi_index::hashed_unique<boost::multi_index::identity<const Activity*>>>>;

public:
    using const_iterator = Set::const_iterator;

    // Empty, without focus, over the schedule whose activities may be
    // selected. A null manager gives a selection that refuses everything.
    explicit ActivitySelection(std::shared_ptr<ActivityManager> source);
    ~ActivitySelection() override;
    ActivitySelection(const ActivitySelection&) = delete;
    ActivitySelection& operator=(const ActivitySelection&) = delete;

    const std::shared_ptr<ActivityManager>& source() const { return source_; }

    std::size_t count() const override { return set_.size(); }
    bool isSelected(const Activity* activity) const;
    // In the order of selection.
    const_iterator begin() const { return set_.begin(); }
    const_iterator end() const { return set_.end(); }

    // Adds an activity the source holds; anything else (an activity of
    // another storepoint, a deleted one, null) is ignored. True when the
    // activity is selected afterwards; announced only when it was not yet.
    bool select(const Activity* activity);
    // Selects an unselected activity, deselects a selected one; true when
    // the activity is selected afterwards.
    bool toggle(const Activity* activity);
    // Takes a selected activity out.
    void deselect(const Activity* activity);
    // Empties the set and announces the bulk change.
    void clear();
    // Drops every activity the source no longer holds, without a removal for
    // each, then announces the bulk change. Needed after the schedule was
    // emptied or replaced in bulk, which the manager does not announce.
    void prune();

    const Activity* focusedActivity() const { return focus_; }
    // Moves the focus, selecting the activity first when needed. False when
    // it already has the focus or when the source does not hold it. A null
    // activity is logged as an error and takes the focus away.
    bool focus(const Activity* activity);

    const FocusedField& getFocusedField() const { return field_; }
    void setFocusedField(int kind, const wxString& name);

    // The step run before each change (null for none). It may change the
    // model; the change asked for is checked again after it.
    void setBeforeChange(std::function<void()> step) { beforeChange_ = std::move(step); }

    boost::signals2::signal<void(const Activity*)> focusChanged;

private:
    bool held(const Activity* activity) const;
    void aboutToChange();
    // Takes a selected activity out, announced, without the before-change
    // step (the schedule removed it).
    void remove(const Activity* activity);
    // The earliest selected activity, or null.
    const Activity* first() const;
    void moveFocus(const Activity* activity);
    // After a bulk change: a focus that left the set (or none) passes on.
    void refocusAfterBulkChange();

    std::shared_ptr<ActivityManager> source_;
    Set set_;
    const Activity* focus_ = nullptr;
    FocusedField field_;
    std::function<void()> beforeChange_;

    boost::signals2::scoped_connection sourceRemoved_;
    boost::signals2::scoped_connection sourceCleared_;
};
