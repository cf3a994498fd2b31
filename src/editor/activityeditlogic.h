// What the activity editor decides, kept apart from its window so that it
// can be tested without one: the values its fields hold, whether each is
// valid, changed by the user or different from the activity it was loaded
// from, how a change of one field carries over to the others, and the
// activity that applying would submit.
//
// The window mirrors `fields()` into its controls after every change and
// reports the user's edits through the operations below, each of which is
// the change handler of that field.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/activity.h"

class ActivityManager;
namespace schedule {
class Calendar;
}

// The labels of the editor, in the order they are restyled.
enum class EditorLabel : int {
    Id,
    Description,
    OriginalDuration,
    Start,
    Finish,
    Percent,
    Remaining,
    Type,
    Constraint,
    Calendar,
    Account,
    Budget,
    Billed,
};
constexpr int kEditorLabelCount = 13;

// The text fields.
enum class EditorText : int {
    Id,
    Description,
    OriginalDuration,
    Percent,
    Remaining,
    Budget,
    Billed,
};
constexpr int kEditorTextCount = 7;

// How a label shows its field: red when invalid, bold when the user changed
// the field, italic when the field differs from the activity without that.
struct LabelStyle {
    bool valid = true;
    bool modified = false;
    bool differs = false;

    bool operator==(const LabelStyle& o) const
    {
        return valid == o.valid && modified == o.modified && differs == o.differs;
    }
};

// Which items the settings and the shown activity leave visible.
struct EditorRowFlags {
    bool row1 = true;
    bool row2 = true;
    bool row3 = true;
    bool row4 = true;
    bool buttons = false;
};

struct EditorVisibility {
    bool idAndDescription = false;
    bool originalDuration = false;
    bool startLabel = false;  // with its Actual box
    bool startDate = false;
    bool startPlaceholder = false;
    bool finishLabel = false;
    bool finishDate = false;
    bool finishPlaceholder = false;
    bool percent = false;  // with On Schedule
    bool remaining = false;
    bool typeAndConstraint = false;
    bool constraintDate = false;
    bool calendar = false;
    bool costRow = false;
    bool buttons = false;
};

struct CalendarEntry {
    wxString text;
    std::shared_ptr<schedule::Calendar> calendar;
};

class ActivityEditLogic {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;
    using Date = boost::gregorian::date;

    struct Fields {
        std::array<wxString, kEditorTextCount> text;
        std::array<bool, kEditorTextCount> textModified{};
        // A picker without a date holds not-a-date-time.
        Date startDate;
        Date finishDate;
        Date constraintDate;
        bool startActual = false;
        bool finishActual = false;
        bool explicitBilled = false;
        std::vector<wxString> typeItems;
        wxString typeText;
        std::vector<wxString> constraintItems;
        wxString constraintText;
        std::vector<CalendarEntry> calendars;
        int calendarIndex = -1;
        wxString accountText;
        int32_t accountId = 0;

        bool startModified = false;
        bool startActualModified = false;
        bool finishModified = false;
        bool finishActualModified = false;
        bool typeModified = false;
        bool constraintModified = false;
        bool calendarModified = false;
        bool accountModified = false;
        bool explicitModified = false;
    };

    ActivityEditLogic();

    // --- Loading --------------------------------------------------------------
    // Nothing (or several activities) shown: every field empty.
    void loadNone();
    // One activity of `manager` (the schedule that holds it), whose dates
    // stand against `dataDate` (unset: against the project start alone).
    void load(const Activity& activity, ActivityManager* manager,
              const boost::posix_time::ptime& dataDate = boost::posix_time::ptime());
    bool showsOne() const { return one_; }
    // The copy of the activity the fields were loaded from.
    const Activity& original() const { return original_; }
    const Fields& fields() const { return f_; }
    // The task notes the edit carries, when a notes panel supplies them.
    void setNotes(const std::optional<wxString>& notes) { notes_ = notes; }

    // --- The user's edits (each runs that field's change handler) -----------
    void typeText(EditorText field, const wxString& text);
    void changeStart(const Date& date);
    void clickStartActual(bool checked);
    void changeFinish(const Date& date);
    void clickFinishActual(bool checked);
    void chooseType(const wxString& text);
    void chooseConstraint(const wxString& text);
    void changeConstraintDate(const Date& date);
    void chooseCalendar(int index);
    // A cost account chosen in the assignment dialog.
    void assignAccount(int32_t id);
    void clickExplicit(bool checked);
    // Remaining duration from the data date; the caller applies afterwards.
    // False, changing nothing, while a field is refused.
    bool onSchedule(const boost::posix_time::ptime& dataDate);

    // --- Judgements -------------------------------------------------------------
    // The label's style as last restyled.
    const LabelStyle& labelStyle(EditorLabel label) const
    {
        return styles_[static_cast<int>(label)];
    }
    // Restyles every label (clearing the modified marks of fields that
    // equal the activity again).
    void refreshLabels();
    bool isValid() const;
    // Whether the user has edited a field (a field edited back to what it
    // showed when loaded no longer counts).
    bool edited() const;
    // Whether the fields hold an edit of the user's to apply or cancel: an
    // edit that differs from the activity, or one the editor refuses.
    bool hasChanges() const;
    // Why the edit cannot be applied: what the first field the editor
    // refuses must hold. Empty when every field is valid.
    wxString refusal() const;
    // What the field of `label` must hold, said as its refusal.
    wxString reasonFor(EditorLabel label) const;
    bool enterEnabled() const { return one_ && isValid() && hasChanges(); }
    bool cancelEnabled() const { return one_ && hasChanges(); }
    // Percent Complete and Remaining Duration take input only while the
    // activity is started and not finished (and has a duration).
    bool progressEnabled() const;
    bool onScheduleEnabled() const { return one_ && !f_.finishActual; }
    EditorVisibility visibility(const EditorRowFlags& rows) const;

    // The activity with every valid modified field applied through the
    // model's setters.
    Activity buildEditedActivity() const;
    // Whether applying would change the model: the built activity differs
    // from the loaded one in a value the editor edits, or the calendar
    // choice differs. An apply submits nothing otherwise.
    bool changesModel() const;
    // The calendar choice handed to the command.
    bool isDefaultCalendarSelected() const;
    CalendarPtr selectedCalendar() const;

    // Field reads, for the window and the tests.
    std::optional<Activity::Type> selectedType() const;
    bool constraintUsable() const;
    Constraint editedConstraint() const;

    // The constraint names offered for a type (all seven when several or no
    // activities are shown).
    static std::vector<wxString> constraintChoicesFor(bool one, Activity::Type type);

private:
    using ptime = boost::posix_time::ptime;

    const wxString& text(EditorText field) const { return f_.text[int(field)]; }
    bool modified(EditorText field) const { return f_.textModified[int(field)]; }
    void writeText(EditorText field, const wxString& value) { f_.text[int(field)] = value; }

    // The live activity and its calendar.
    const Activity* live() const;
    CalendarPtr editCalendar() const;

    std::optional<schedule::BaseSpan> durationRead(EditorText field) const;
    std::optional<double> numberRead(EditorText field) const;
    ptime startTime() const;
    ptime finishTime() const;
    ptime finishPlusOneDay() const;
    ptime finishPlusOneUnit() const;
    static ptime dayOf(const ptime& t);
    // The day the Finish field names the finish of `a` by: the day of its
    // last moment, a finish milestone's the day the table names it by.
    ptime shownLastDay(const Activity& a) const;
    // Whether the Finish field shows the finish of `a` as it stands.
    bool finishShows(const Activity& a) const;
    bool milestoneLike() const;

    bool valid(EditorLabel label) const;
    bool idValid() const;
    bool originalDurationValid() const;
    bool percentValid() const;
    bool remainingValid() const;
    bool startValid() const;
    bool finishValid() const;
    bool typeValid() const { return selectedType().has_value(); }
    bool accountValid() const;
    bool calendarDiffers() const;
    bool constraintDiffers() const;

    void restyle(EditorLabel label);

    // The change handlers.
    void onIdChanged();
    void onDescriptionChanged();
    void onOriginalDurationChanged();
    // The constraint choice filled for the type shown; a constraint it
    // cannot hold becomes None.
    void keepConstraintOfType();
    void onPercentChanged();
    void onRemainingDurationChanged();
    void onBudgetChanged();
    void onBilledChanged();
    void onConstraintChanged();

    // Their shared steps.
    void updateOriginalDuration(const Activity& w);
    void updateRemainingDuration(const Activity& w, bool withEvent);
    void updateBilled(const Activity& w);
    void updatePercent(const Activity& w);
    void refitFinish(const Activity& w);
    void extendFinish(Activity& w);
    void fillConstraintChoice();
    // Every edit starts here, `field` naming the typed field (a text field
    // by its EditorText, or a date) or none (-1) for a click. The
    // keystrokes typed into one field one after another make one run: each
    // starts again from the fields as they were before the run, so a value
    // the field passed through on the way ("999999" on the way to
    // "9999999") leaves nothing behind in the other fields, and a value
    // refused at the end changes nothing else.
    void beginEdit(int field);

    bool one_ = false;
    Activity original_;
    ActivityManager* manager_ = nullptr;
    // The data date the schedule's dates stand against, when known.
    ptime dataDate_;
    Fields f_;
    std::optional<wxString> notes_;
    std::array<LabelStyle, kEditorLabelCount> styles_{};
    // The field of the run of typing in progress (-1 for none), and the
    // fields and labels as they were before it.
    int run_ = -1;
    Fields runStart_;
    std::array<LabelStyle, kEditorLabelCount> runStyles_{};
};
