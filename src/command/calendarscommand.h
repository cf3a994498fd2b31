// The undoable change of a schedule's calendars that the calendar editor
// makes on OK: calendars removed, calendars edited (each keeps its identity,
// so the activities assigned to it follow the new rules), calendars added,
// and the default calendar. Undo puts back the former rules, list, default
// and the assignments of removed calendars.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/storepointbinding.h"

namespace schedule {
class Calendar;
}
class CommandView;

struct CalendarEdit {
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    // The schedule's calendars to remove, in the order they were removed.
    std::vector<CalendarPtr> removed;
    // (edited content, the schedule's calendar) in list order; one object
    // in both places is a calendar to add.
    std::vector<std::pair<CalendarPtr, CalendarPtr>> entries;
    CalendarPtr defaultCalendar;
};

class CalendarsCommand : public wxCommand {
public:
    CalendarsCommand(CommandView* view, const CalendarEdit& edit);

    bool Do() override;
    bool Undo() override;

private:
    using CalendarPtr = CalendarEdit::CalendarPtr;
    struct Removed {
        CalendarPtr calendar;
        std::size_t position;
        std::vector<wxString> assigned;  // activity identifiers
    };

    CommandView* view_;
    StorepointBinding storepoint_;
    CalendarEdit edit_;
    // What the last Do changed, for Undo.
    std::vector<Removed> removed_;
    std::vector<CalendarPtr> added_;
    std::vector<std::pair<CalendarPtr, std::unique_ptr<schedule::Calendar>>> contentBefore_;
    CalendarPtr defaultBefore_;
};
