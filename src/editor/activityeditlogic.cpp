/*
 * Keeps the state of the activity editor apart from its controls: the field values in f_, their
 * label styles, and a copy of the stored activity in original_. load() fills the fields; a user
 * action then ends or continues a run of typing with beginEdit(), changes and marks its field,
 * builds a working copy with buildEditedActivity() and writes the values that follow from it into
 * the other fields. restyle() compares a field with original_ and drops the mark when the stored
 * value is back. The manager is asked for calendars, accounts and IDs, but no edit is passed on to
 * it here.
 */
#include "editor/activityeditlogic.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <wx/intl.h>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "editor/editortexts.h"
#include "model/activitymanager.h"
#include "model/activitytimeeditor.h"
#include "model/milestoneday.h"
#include "model/treeaccount.h"

using boost::posix_time::microseconds;
using boost::posix_time::ptime;
using namespace editortext;

namespace {

// Two constraints without a date of their own are equal whatever datetime they carry: As Soon As
// Possible with 1 March equals the same with 5 March. The types are known to be equal by the
// second test, so looking at one side is enough.
bool constraintsDiffer(const Constraint& a, const Constraint& b)
{
    if (a.type != b.type)
        return true;
    if (a.type == Constraint::AsSoonAsPossible || a.type == Constraint::AsLateAsPossible)
        return false;
    return a.datetime != b.datetime;
}

// A constraint as the editor's picker can show it: its date at midnight.
Constraint onItsDay(const Constraint& c)
{
    // A special value has no day to cut to and is kept. Otherwise 5 March 08:00 becomes 5 March
    // 00:00, the form editedConstraint() produces.
    if (c.datetime.is_special())
        return c;
    return Constraint(c.type, ptime(c.datetime.date()));
}

wxString typeName(Activity::Type type)
{
    // A type missing from the table gives an empty text rather than failing.
    const auto found = activityTypeNames().find(type);
    return found != activityTypeNames().end() ? found->second : wxString();
}

// A finish milestone or flag: the Finish field shows its one moment.
bool endsAtOneMoment(const Activity& a)
{
    return a.getType() == Activity::FinishMilestone || a.getType() == Activity::FinishFlag;
}

ptime atMidnight(const boost::gregorian::date& date)
{
    // Any special date, infinities included, becomes not_a_date_time, so callers need a single
    // is_special() test on the result.
    return date.is_special() ? ptime(boost::posix_time::not_a_date_time) : ptime(date);
}

boost::gregorian::date today()
{
    return qrv::today();
}

}  // namespace

// Until load() is called original_ is a placeholder with the ID "-1" and day units. loadNone()
// sets the rest, so a new editor and an emptied one are in the same state.
ActivityEditLogic::ActivityEditLogic() : original_("-1", schedule::Day)
{
    loadNone();
}

// --- Loading ----------------------------------------------------------------------

void ActivityEditLogic::loadNone()
{
    // Ends the run of typing. Otherwise the next edit of the same field would put back the fields
    // of the activity shown before.
    run_ = -1;
    one_ = false;
    original_ = Activity("-1", schedule::Day);
    manager_ = nullptr;
    dataDate_ = ptime();
    // Taken out before the reset below, which would wipe them with the other fields.
    const Date keepStart = f_.startDate;
    const Date keepFinish = f_.finishDate;
    f_ = Fields();
    // The pickers keep their values while hidden.
    f_.startDate = keepStart;
    f_.finishDate = keepFinish;
    f_.constraintDate = today();
    f_.constraintItems.clear();
    f_.accountId = 0;
    styles_.fill(LabelStyle());
}

void ActivityEditLogic::load(const Activity& activity, ActivityManager* manager,
                             const ptime& dataDate)
{
    // The state is set before the fields are filled: shownLastDay(), live() and editCalendar()
    // read original_, manager_ and dataDate_, and the constraint choice reads one_.
    run_ = -1;
    one_ = true;
    original_ = activity;
    manager_ = manager;
    dataDate_ = dataDate;
    const Activity& a = original_;
    f_ = Fields();

    for (const auto& [type, name] : activityTypeNames())
        f_.typeItems.push_back(name);
    f_.constraintDate = a.currentStart().is_special() ? today() : a.currentStart().date();

    // The calendar entries: the default first, then every calendar by name.
    if (manager_) {
        // The default entry is set apart from an entry for the same calendar by its text, which
        // isDefaultCalendarSelected() looks at. Following the default and being tied to that
        // calendar by name are different choices.
        CalendarPtr fallback = manager_->getDefaultCalendar();
        f_.calendars.push_back({calendarEntryText(true, fallback.get()), fallback});
        for (const CalendarPtr& calendar : manager_->calendars())
            f_.calendars.push_back({calendarEntryText(false, calendar.get()), calendar});
    }

    writeText(EditorText::Id, a.getId());
    writeText(EditorText::Description, a.getDescription());
    writeText(EditorText::OriginalDuration, durationCountText(a.duration()));
    f_.startDate = a.currentStart().is_special() ? Date() : a.currentStart().date();
    f_.startActual = a.isStarted();
    // The model's finish is an exclusive end, so the day shown comes from the last moment, or for
    // a finish milestone from the day it is named by.
    const ptime lastDay = shownLastDay(a);
    f_.finishDate = lastDay.is_special() ? Date() : lastDay.date();
    f_.finishActual = a.isFinished();
    writeText(EditorText::Percent, formatFixed2(a.percentComplete()));
    writeText(EditorText::Remaining, durationCountText(a.remainingDuration()));
    f_.typeText = typeName(a.getType());
    // Needs typeText, set just above, because the choices offered depend on the selected type.
    fillConstraintChoice();
    const auto constraintName = constraintTypeNames().find(a.getConstraint().type);
    f_.constraintText =
        constraintName != constraintTypeNames().end() ? constraintName->second : wxString();
    // Only a dated constraint with a real date shows its own day; the others get today, so that
    // the date is never empty after loading. constraintDiffers() uses the same rule for the stored
    // side, and the two have to stay in step or an untouched constraint would look changed.
    const Constraint::Type ctype = a.getConstraint().type;
    if (ctype != Constraint::AsSoonAsPossible && ctype != Constraint::AsLateAsPossible &&
        !a.getConstraint().datetime.is_special())
        f_.constraintDate = a.getConstraint().datetime.date();
    else
        f_.constraintDate = today();

    if (manager_) {
        // The calendar belongs to the activity the manager holds, not to the copy. One the manager
        // does not know is taken to follow the default calendar.
        const Activity* held = live();
        const bool usesDefault = held ? manager_->usesDefaultCalendar(held) : true;
        const CalendarPtr calendar =
            held ? manager_->calendarOf(held) : manager_->getDefaultCalendar();
        // The entry is found by its text, so this has to be made by the same function as the list
        // entries above. Without a match the index keeps the default that Fields gives it.
        const wxString wanted = calendarEntryText(usesDefault, calendar.get());
        for (std::size_t i = 0; i < f_.calendars.size(); ++i)
            if (f_.calendars[i].text == wanted) {
                f_.calendarIndex = int(i);
                break;
            }
    }

    writeText(EditorText::Budget, formatFixed2(a.totalCost()));
    writeText(EditorText::Billed, formatFixed2(a.billed()));
    f_.explicitBilled = a.isBilledExplicit();
    f_.accountId = a.getCostAccount();
    // An account ID of -1 is not looked up. An ID that is missing from the list leaves the text
    // empty, while the ID itself is kept.
    if (manager_ && a.getCostAccount() != -1) {
        std::vector<TreeAccount> accounts;
        manager_->listCostAccounts(accounts);
        for (const TreeAccount& account : accounts)
            if (account.id == a.getCostAccount()) {
                f_.accountText = account.description;
                break;
            }
    }
    // Comes last, since the styles compare the finished fields with original_.
    refreshLabels();
}

void ActivityEditLogic::fillConstraintChoice()
{
    // A type text that names no type is treated as a task, which is offered the full choice.
    const auto type = selectedType();
    f_.constraintItems = constraintChoicesFor(one_, type.value_or(Activity::Task));
}

std::vector<wxString> ActivityEditLogic::constraintChoicesFor(bool one, Activity::Type type)
{
    // A milestone or flag has one side only, so constraints on the other are left out. A finish
    // milestone gets None, Finish no earlier, Finish no later and Must finish on; a task, or no
    // single activity, gets all seven entries.
    const bool finishSide =
        one && (type == Activity::FinishMilestone || type == Activity::FinishFlag);
    const bool startSide = one && (type == Activity::StartMilestone || type == Activity::StartFlag);
    // These texts are keys as well: constraintUsable() looks the chosen one up in the name table
    // and onConstraintChanged() compares it literally. That is why they are not passed through the
    // translation, and why a rename has to be made in all these places.
    std::vector<wxString> items{"None"};
    if (!finishSide) {
        items.push_back("Start no earlier");
        items.push_back("Start no later");
    }
    if (!startSide) {
        items.push_back("Finish no earlier");
        items.push_back("Finish no later");
    }
    if (!finishSide)
        items.push_back("Must start on");
    if (!startSide)
        items.push_back("Must finish on");
    return items;
}

// --- Reads ---------------------------------------------------------------------------

const Activity* ActivityEditLogic::live() const
{
    // Looked up by the stored ID, not the typed one, so editing the ID field does not lose the
    // activity. The result is null without a manager or when the manager does not hold the ID.
    return manager_ ? manager_->findActivity(original_.getId()) : nullptr;
}

ActivityEditLogic::CalendarPtr ActivityEditLogic::editCalendar() const
{
    // This is the calendar the activity has now, not the one selected in the Calendar field; work
    // is counted with it until the edit has been applied. It is null only if there is no manager
    // or the manager hands out none.
    if (!manager_)
        return nullptr;
    if (const Activity* held = live())
        return manager_->calendarOf(held);
    return manager_->getDefaultCalendar();
}

std::optional<schedule::BaseSpan> ActivityEditLogic::durationRead(EditorText field) const
{
    // The text is read in the stored activity's base unit.
    return readDuration(text(field), original_.getBaseUnit());
}

std::optional<double> ActivityEditLogic::numberRead(EditorText field) const
{
    return readNumber(text(field));
}

ptime ActivityEditLogic::startTime() const
{
    return atMidnight(f_.startDate);
}

ptime ActivityEditLogic::finishTime() const
{
    return atMidnight(f_.finishDate);
}

ptime ActivityEditLogic::finishPlusOneDay() const
{
    const ptime finish = finishTime();
    // The Finish field names the last day, while the model's setters take the moment after it: 5
    // March becomes 6 March 00:00. An empty date stays special.
    return finish.is_special() ? finish : finish + boost::gregorian::days(1);
}

ptime ActivityEditLogic::finishPlusOneUnit() const
{
    const ptime finish = finishTime();
    return finish.is_special() ? finish : finish + schedule::BaseSpan{1, original_.getBaseUnit()};
}

ptime ActivityEditLogic::dayOf(const ptime& t)
{
    return t.is_special() ? t : ptime(t.date());
}

ptime ActivityEditLogic::shownLastDay(const Activity& a) const
{
    // For a task this is simply the day of its last moment. A finish milestone may be named by a
    // different day than that moment falls on, so it goes through the naming rule, which needs a
    // calendar.
    const ptime last = a.currentLast();
    const CalendarPtr calendar = editCalendar();
    // Having a calendar also means that manager_ is set, because editCalendar() returns null
    // without it. The call below relies on this.
    if (!endsAtOneMoment(a) || last.is_special() || !calendar)
        return dayOf(last);
    // The table's rule, with the calendar of the activity the editor shows
    // (`a` may be a working copy the schedule does not hold).
    return dayOf(namedMilestoneMoment(a, a.currentFinish(), *calendar, manager_->baseUnit(),
                                      dataDate_, manager_->storedProjectStart())
                     .instant);
}

bool ActivityEditLogic::finishShows(const Activity& a) const
{
    if (!finishValid())
        return false;
    // A finish milestone is one moment, shown as the day it is named by: that day
    // is no change, and a day typed is stored as the end of its work.
    if (endsAtOneMoment(a))
        return finishTime() == shownLastDay(a);
    // Tests the exact moment, not just the day. A Finish of 5 March stands for a last moment of
    // 23:59:59.999999 that day; an activity whose last moment is 16:59:59.999999 on the same day
    // gives false.
    return finishPlusOneDay() - microseconds(1) == a.currentLast();
}

std::optional<Activity::Type> ActivityEditLogic::selectedType() const
{
    // An empty result means the text is not one of the list's names. Callers that dereference it
    // check the type's validity first.
    const auto found = activityTypesByName().find(f_.typeText);
    if (found == activityTypesByName().end())
        return std::nullopt;
    return found->second;
}

bool ActivityEditLogic::milestoneLike() const
{
    const auto type = selectedType();
    return type && Activity::isMilestoneOrFlag(*type);
}

bool ActivityEditLogic::constraintUsable() const
{
    // A date is required even for a type that makes no use of it, which is one reason load() fills
    // in today for those.
    return constraintTypesByName().count(f_.constraintText) && !f_.constraintDate.is_special();
}

Constraint ActivityEditLogic::editedConstraint() const
{
    const auto found = constraintTypesByName().find(f_.constraintText);
    // Falls back to As Soon As Possible for an unknown name and to today for an empty date, so
    // there is a result in either case. Code that stores the constraint has to ask
    // constraintUsable() first, as buildEditedActivity() does.
    const Constraint::Type type =
        found != constraintTypesByName().end() ? found->second : Constraint::AsSoonAsPossible;
    const ptime date = f_.constraintDate.is_special() ? ptime(today()) : ptime(f_.constraintDate);
    return Constraint(type, date);
}

bool ActivityEditLogic::isDefaultCalendarSelected() const
{
    // The index may lie outside the list, for example when no calendars were loaded, and then
    // nothing counts as selected.
    if (f_.calendarIndex < 0 || f_.calendarIndex >= int(f_.calendars.size()))
        return false;
    // Depends on the wording calendarEntryText() gives the default entry; a change of that prefix
    // has to be made here too.
    return f_.calendars[f_.calendarIndex].text.StartsWith("Default (");
}

ActivityEditLogic::CalendarPtr ActivityEditLogic::selectedCalendar() const
{
    if (f_.calendarIndex < 0 || f_.calendarIndex >= int(f_.calendars.size()))
        return nullptr;
    return f_.calendars[f_.calendarIndex].calendar;
}

// --- Validity ---------------------------------------------------------------------

namespace {

// Whether `id` begins or ends with white space (a blank ID does both).
bool hasOuterBlanks(const wxString& id)
{
    // The test for empty comes first because id[0] and Last() need at least one character.
    return !id.empty() && (wxIsspace(id[0]) || wxIsspace(id.Last()));
}

}  // namespace

bool ActivityEditLogic::idValid() const
{
    // The stored ID passes before the other rules are applied, so an activity that already has an
    // odd ID can still have its other fields edited. It also keeps the lookup below from finding
    // the activity itself and calling its ID taken.
    const wxString& id = text(EditorText::Id);
    if (id == original_.getId())
        return true;
    // Relationships and comparisons find an activity by its ID: without one
    // they would be lost, in the file and once it is read again.
    if (id.empty() || hasOuterBlanks(id))
        return false;
    return !manager_ || !manager_->hasActivity(id);
}

bool ActivityEditLogic::originalDurationValid() const
{
    // The count is tried out on a throwaway copy with the same call buildEditedActivity() makes
    // for it, so a length the calendar cannot lay out is found here and not while the edits are
    // being applied.
    const auto span = durationRead(EditorText::OriginalDuration);
    if (!span || span->count < 0)
        return false;
    // A duration whose finish would fall past the last date the calendar
    // counts is refused like a malformed one, not laid out.
    try {
        Activity w(original_);
        ActivityTimeEditor(&w, editCalendar()).setDuration(*span, ActivityTimeEditor::KeepStart);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ActivityEditLogic::percentValid() const
{
    const auto value = numberRead(EditorText::Percent);
    // 100 itself is accepted; the upper end is the only bound tested here.
    return value && *value <= 100.0;
}

bool ActivityEditLogic::remainingValid() const
{
    return durationRead(EditorText::Remaining).has_value();
}

bool ActivityEditLogic::startValid() const
{
    if (f_.startDate.is_special())
        return false;
    // A milestone has one moment and the picker of its other side is hidden. That picker may hold
    // an older day, so the order of the two dates is not tested.
    if (milestoneLike())
        return true;
    // An empty Finish is not held against the Start; finishValid() reports it. With both set, the
    // limit is one base unit past midnight of the finish day, and a start exactly on it still
    // passes.
    return f_.finishDate.is_special() || startTime() <= finishPlusOneUnit();
}

bool ActivityEditLogic::finishValid() const
{
    if (f_.finishDate.is_special())
        return false;
    // The same rules as in startValid(), seen from the other side: an empty Start is that field's
    // problem, and a milestone is not compared with its hidden date.
    if (milestoneLike())
        return true;
    return f_.startDate.is_special() || startTime() <= finishPlusOneUnit();
}

bool ActivityEditLogic::accountValid() const
{
    // Without a manager there is no list of accounts to find the ID in, so the answer is no.
    return manager_ && manager_->hasCostAccount(f_.accountId);
}

bool ActivityEditLogic::valid(EditorLabel label) const
{
    switch (label) {
        case EditorLabel::Id:
            return idValid();
        case EditorLabel::OriginalDuration:
            return originalDurationValid();
        case EditorLabel::Start:
            return startValid();
        case EditorLabel::Finish:
            return finishValid();
        case EditorLabel::Percent:
            return percentValid();
        case EditorLabel::Remaining:
            return remainingValid();
        case EditorLabel::Type:
            return typeValid();
        case EditorLabel::Constraint:
            return constraintUsable();
        case EditorLabel::Account:
            return accountValid();
        case EditorLabel::Budget:
            return numberRead(EditorText::Budget).has_value();
        case EditorLabel::Billed:
            return numberRead(EditorText::Billed).has_value();
        // The labels without a case here, such as the description and the calendar, accept
        // whatever they hold.
        default:
            return true;
    }
}

bool ActivityEditLogic::isValid() const
{
    // With no single activity loaded there is nothing to refuse. Otherwise the labels are taken by
    // number, which needs their values to run from 0 without gaps.
    if (!one_)
        return true;
    for (int i = 0; i < kEditorLabelCount; ++i)
        if (!valid(EditorLabel(i)))
            return false;
    return true;
}

wxString ActivityEditLogic::refusal() const
{
    if (!one_)
        return wxString();
    // The labels are tried in the order of their numbers, so with several bad fields the message
    // is about the first of them.
    for (int i = 0; i < kEditorLabelCount; ++i) {
        const EditorLabel label = EditorLabel(i);
        if (!valid(label))
            return reasonFor(label);
    }
    return wxString();
}

wxString ActivityEditLogic::reasonFor(EditorLabel label) const
{
    // Expects a label that valid() has refused; it explains the refusal and does not test again
    // whether there is one.
    switch (label) {
        case EditorLabel::Id:
            // An ID of blanks only is told that it is empty, not that it has a blank at its ends.
            // The text is copied first because Trim() changes the string it is called on.
            if (wxString(text(EditorText::Id)).Trim(true).Trim(false).empty())
                return _(
                    "The ID must not be empty: the activity's relationships and comparisons "
                    "find it by its ID.");
            if (hasOuterBlanks(text(EditorText::Id)))
                return _("The ID must not begin or end with a blank: it would look like the ID "
                         "without it, and be told apart from it only by the blank.");
            // With the two cases above ruled out, a duplicate is the only ground idValid() has
            // left.
            return wxString::Format(_("The ID \"%s\" belongs to another activity."),
                                    text(EditorText::Id));
        case EditorLabel::OriginalDuration:
            return _(
                "The Original Duration must be a whole number of 0 or more that the "
                "calendar can count.");
        case EditorLabel::Start:
            if (f_.startDate.is_special())
                return _("The Start must be a date.");
            return _("The Start must be a date no later than the Finish.");
        case EditorLabel::Finish:
            if (f_.finishDate.is_special())
                return _("The Finish must be a date.");
            return _("The Finish must be a date no earlier than the Start.");
        case EditorLabel::Percent:
            return _("The Percent Complete must be a number no greater than 100.");
        case EditorLabel::Remaining:
            return _("The Remaining Duration must be a whole number.");
        case EditorLabel::Type:
            return _("The Type must be one of those the list offers.");
        case EditorLabel::Constraint:
            return _("The Constraint must be one of those the list offers, with a date.");
        case EditorLabel::Account:
            return _("The cost account is not one of the schedule's; assign another.");
        case EditorLabel::Budget:
            return _("The Budget must be a number.");
        case EditorLabel::Billed:
            return _("The Billed amount must be a number.");
        default:
            break;
    }
    return wxString();
}

bool ActivityEditLogic::constraintDiffers() const
{
    // With no date to compare, only the text decides, and "None" is the one that counts as
    // unchanged.
    if (f_.constraintDate.is_special())
        return f_.constraintText != "None";
    const Constraint& c = original_.getConstraint();
    const bool dated =
        c.type != Constraint::AsSoonAsPossible && c.type != Constraint::AsLateAsPossible;
    // Mirrors load(): an undated constraint is shown with today, so today is what the field is
    // compared with.
    const ptime d = dated ? c.datetime : ptime(today());
    // A dated constraint stored without a date cannot be what the field shows, since the field has
    // a date at this point.
    if (d.is_special())
        return true;
    if (ptime(f_.constraintDate) != d)
        return true;
    const auto name = constraintTypeNames().find(c.type);
    return name == constraintTypeNames().end() || f_.constraintText != name->second;
}

bool ActivityEditLogic::calendarDiffers() const
{
    const Activity* held = live();
    const bool u = held && manager_ ? manager_->usesDefaultCalendar(held) : true;
    const bool d = isDefaultCalendarSelected();
    // Two defaults are equal without comparing the calendars behind them. If only one side is the
    // default it is a change even for the same calendar, as in going from following the default to
    // naming it; two named calendars are compared by name.
    if (u && d)
        return false;
    if (u != d)
        return true;
    const CalendarPtr chosen = selectedCalendar();
    const CalendarPtr current = editCalendar();
    const std::string a = chosen ? chosen->getName() : std::string();
    const std::string b = current ? current->getName() : std::string();
    return a != b;
}

bool ActivityEditLogic::edited() const
{
    // Looks only at the marks left by the user's actions, not at the values. restyle() removes a
    // mark when its field is back at what was stored.
    for (bool typed : f_.textModified)
        if (typed)
            return true;
    return f_.startModified || f_.startActualModified || f_.finishModified ||
           f_.finishActualModified || f_.typeModified || f_.constraintModified ||
           f_.calendarModified || f_.accountModified || f_.explicitModified;
}

bool ActivityEditLogic::hasChanges() const
{
    if (!one_)
        return false;
    // The fields cannot show everything an activity holds (a start at 08:00
    // shows as its day, a cost of 1.005 as 1.01, a constraint the editor
    // does not offer as none, an account that has gone as nothing): what
    // they show differs from it at once. Only the user's own edits count,
    // so an activity nobody has edited offers nothing to apply or cancel,
    // and Undo is not held back by it.
    if (notes_ && *notes_ != original_.getNotes())
        return true;
    if (!edited())
        return false;
    // An edit that does not validate counts as a change, so that it can still be cancelled. Past
    // this point the optional reads below are known to hold a value and may be dereferenced.
    if (!isValid())
        return true;
    const Activity& a = original_;
    // Once something was edited, any field that does not show the stored value exactly counts,
    // whether or not it is the edited one. The percentage gets a margin for its two decimals:
    // 33.3333 is shown as 33.33, which is 0.0033 off and no change.
    if (text(EditorText::Id) != a.getId() || text(EditorText::Description) != a.getDescription() ||
        *durationRead(EditorText::OriginalDuration) != a.duration() ||
        f_.startActual != a.isStarted() || startTime() != a.currentStart() ||
        f_.finishActual != a.isFinished() || !finishShows(a) ||
        std::fabs(a.percentComplete() - *numberRead(EditorText::Percent)) >= 0.01 ||
        *durationRead(EditorText::Remaining) != a.remainingDuration() ||
        *selectedType() != a.getType() ||
        constraintsDiffer(editedConstraint(), a.getConstraint()) || calendarDiffers() ||
        *numberRead(EditorText::Budget) != a.totalCost() ||
        *numberRead(EditorText::Billed) != a.billed() ||
        f_.explicitBilled != a.isBilledExplicit() || f_.accountId != a.getCostAccount())
        return true;
    return notes_ && *notes_ != a.getNotes();
}

bool ActivityEditLogic::progressEnabled() const
{
    // Goes by the fields and not by the stored activity, so ticking the actual start or finish
    // takes effect at once.
    return one_ && !milestoneLike() && f_.startActual && !f_.finishActual;
}

EditorVisibility ActivityEditLogic::visibility(const EditorRowFlags& rows) const
{
    // With no single activity the milestone flags are all false: the ordinary rows stay visible
    // and placeholders take the place of the date pickers.
    const auto type = selectedType();
    const bool ml = one_ && milestoneLike();
    const bool startLike =
        one_ && type && (*type == Activity::StartMilestone || *type == Activity::StartFlag);
    const bool finishLike =
        one_ && type && (*type == Activity::FinishMilestone || *type == Activity::FinishFlag);
    EditorVisibility v;
    v.idAndDescription = rows.row1;
    v.originalDuration = rows.row1 && !ml;
    v.startLabel = rows.row2 && !finishLike;
    v.startDate = rows.row2 && one_ && !finishLike;
    v.startPlaceholder = rows.row2 && !one_;
    v.finishLabel = rows.row2 && !startLike;
    v.finishDate = rows.row2 && one_ && !startLike;
    v.finishPlaceholder = rows.row2 && !one_;
    v.percent = rows.row2 && !ml;
    v.remaining = rows.row2 && !ml;
    v.typeAndConstraint = rows.row3;
    // The date is also shown while the constraint is not usable, so that a missing date can be
    // filled in. It is hidden only for a usable constraint that needs none.
    const bool dated =
        one_ && (!constraintUsable() || (editedConstraint().type != Constraint::AsSoonAsPossible &&
                                         editedConstraint().type != Constraint::AsLateAsPossible));
    v.constraintDate = rows.row3 && dated;
    v.calendar = rows.row3;
    v.costRow = rows.row4;
    v.buttons = rows.buttons;
    return v;
}

// --- Label styles ------------------------------------------------------------------

void ActivityEditLogic::restyle(EditorLabel label)
{
    // A style holds three answers: whether the field is valid, whether the user's mark is on it,
    // and whether it differs from the stored value. The last can be true without the second, for
    // example when a start at 08:00 is shown as its day.
    LabelStyle& style = styles_[int(label)];
    if (!one_) {
        style = LabelStyle();
        return;
    }
    const Activity& a = original_;
    // The mark is dropped before the style is built from it, so typing the stored text again makes
    // the label look untouched at once.
    auto textLabel = [&](EditorText field, const wxString& stored) {
        if (text(field) == stored)
            f_.textModified[int(field)] = false;
        style = {valid(label), modified(field), text(field) != stored};
    };
    switch (label) {
        case EditorLabel::Id:
            textLabel(EditorText::Id, a.getId());
            break;
        case EditorLabel::Description:
            textLabel(EditorText::Description, a.getDescription());
            break;
        case EditorLabel::OriginalDuration:
            textLabel(EditorText::OriginalDuration, durationCountText(a.duration()));
            break;
        case EditorLabel::Percent:
            textLabel(EditorText::Percent, formatFixed2(a.percentComplete()));
            break;
        case EditorLabel::Remaining:
            textLabel(EditorText::Remaining, durationCountText(a.remainingDuration()));
            break;
        case EditorLabel::Budget:
            textLabel(EditorText::Budget, formatFixed2(a.totalCost()));
            break;
        case EditorLabel::Start: {
            // The picker holds a day: the day the activity starts on is no
            // change, whatever its time.
            if (startTime() == dayOf(a.currentStart()))
                f_.startModified = false;
            if (f_.startActual == a.isStarted())
                f_.startActualModified = false;
            style = {valid(label), f_.startModified || f_.startActualModified,
                     startTime() != a.currentStart() || f_.startActual != a.isStarted()};
            break;
        }
        case EditorLabel::Finish: {
            // Compared as shown days, so a finish whose last moment is in the afternoon does not
            // look changed.
            const ptime storedDay = shownLastDay(a);
            if (finishTime() == storedDay)
                f_.finishModified = false;
            if (f_.finishActual == a.isFinished())
                f_.finishActualModified = false;
            style = {valid(label), f_.finishModified || f_.finishActualModified,
                     finishTime() != storedDay || f_.finishActual != a.isFinished()};
            break;
        }
        case EditorLabel::Type: {
            const wxString stored = typeName(a.getType());
            if (f_.typeText == stored)
                f_.typeModified = false;
            style = {valid(label), f_.typeModified, f_.typeText != stored};
            break;
        }
        case EditorLabel::Constraint:
            // The stored constraint is cut to its day first, because the picker cannot give back a
            // time of day. An unusable entry keeps its mark.
            if (constraintUsable() &&
                !constraintsDiffer(editedConstraint(), onItsDay(a.getConstraint())))
                f_.constraintModified = false;
            style = {valid(label), f_.constraintModified, constraintDiffers()};
            break;
        case EditorLabel::Calendar: {
            const Activity* held = live();
            const bool usesDefault = held && manager_ ? manager_->usesDefaultCalendar(held) : true;
            if (isDefaultCalendarSelected() && usesDefault && selectedCalendar() == editCalendar())
                f_.calendarModified = false;
            const CalendarPtr current = editCalendar();
            const wxString stored = calendarEntryText(usesDefault, current.get());
            const wxString shown =
                f_.calendarIndex >= 0 && f_.calendarIndex < int(f_.calendars.size())
                    ? f_.calendars[f_.calendarIndex].text
                    : wxString();
            style = {true, f_.calendarModified, shown != stored};
            break;
        }
        case EditorLabel::Account:
            if (f_.accountId == a.getCostAccount())
                f_.accountModified = false;
            style = {valid(label), f_.accountModified, f_.accountId != a.getCostAccount()};
            break;
        // Two controls share this label, the amount and the explicit box. Their marks are dropped
        // separately and either one marks the label.
        case EditorLabel::Billed: {
            const wxString stored = formatFixed2(a.billed());
            if (text(EditorText::Billed) == stored)
                f_.textModified[int(EditorText::Billed)] = false;
            if (f_.explicitBilled == a.isBilledExplicit())
                f_.explicitModified = false;
            style = {
                valid(label), modified(EditorText::Billed) || f_.explicitModified,
                text(EditorText::Billed) != stored || f_.explicitBilled != a.isBilledExplicit()};
            break;
        }
    }
}

void ActivityEditLogic::refreshLabels()
{
    for (int i = 0; i < kEditorLabelCount; ++i)
        restyle(EditorLabel(i));
}

// --- The edited activity -------------------------------------------------------------

Activity ActivityEditLogic::buildEditedActivity() const
{
    // Starts from the stored activity on each call and applies only fields that are marked and
    // valid, so it can be called after every edit without adding up earlier results. Values the
    // editor worked out itself carry no mark as a rule and are derived again. The steps are in a
    // fixed order because later ones act on what earlier ones have set.
    Activity w(original_);
    // The time editor works on w through the pointer, so its calls and the direct setters below
    // change the same copy.
    ActivityTimeEditor e(&w, editCalendar());
    if (idValid() && modified(EditorText::Id))
        w.setId(text(EditorText::Id));
    if (modified(EditorText::Description))
        w.setDescription(text(EditorText::Description));
    // Goes by the box's own mark; a date changed without touching the box is handled further down.
    if (f_.startActualModified) {
        if (f_.startActual)
            w.setActualStart(startTime());
        else
            w.clearActualStart();
    }
    if (f_.finishActualModified) {
        // A finish milestone whose day the user left keeps its moment: the day
        // shown may be the one after it (a moment where work starts).
        if (f_.finishActual)
            w.setActualFinishAndStart(
                endsAtOneMoment(w) && !f_.finishModified ? w.currentFinish() : finishPlusOneDay());
        else
            w.clearActualFinish();
    }
    // Both dates have to be valid even if one was edited, since the pair is what gives the
    // activity its length. Each call holds the opposite end in place, so a moved start or finish
    // changes the duration instead of shifting the whole activity.
    if (startValid() && finishValid() && (f_.startModified || f_.finishModified)) {
        if (f_.startModified)
            e.setCurrentStart(startTime(), ActivityTimeEditor::KeepFinish);
        if (f_.finishModified)
            e.setCurrentFinish(finishPlusOneDay(), ActivityTimeEditor::KeepStart);
    }
    if (originalDurationValid() && modified(EditorText::OriginalDuration)) {
        const schedule::BaseSpan span = *durationRead(EditorText::OriginalDuration);
        // A milestone takes the count as it is. A task given 0 changes its type instead of
        // becoming a task without length, the same step onOriginalDurationChanged() shows in the
        // Type field.
        if (w.isMilestoneOrFlag())
            e.setDuration(span, ActivityTimeEditor::KeepStart);
        else if (span.count == 0)
            w.setType(original_.isMilestoneOrFlag() && one_ ? original_.getType()
                                                            : Activity::StartMilestone);
        else
            e.setDuration(span, ActivityTimeEditor::KeepStart);
    }
    // Percent and remaining describe the same progress, so only one of them may be applied. With
    // both edited a readable remaining duration wins; the percentage is used if the remaining one
    // is unmarked or does not read.
    if (percentValid() && modified(EditorText::Percent) &&
        (!remainingValid() || !modified(EditorText::Remaining)))
        e.setPercentComplete(*numberRead(EditorText::Percent));
    if (remainingValid() && modified(EditorText::Remaining))
        e.setRemainingDuration(*durationRead(EditorText::Remaining));
    if (constraintUsable() && f_.constraintModified)
        w.setConstraint(editedConstraint());
    // Applied after the durations, so a type the user picked overrides the one a duration of 0 has
    // set.
    if (typeValid() && f_.typeModified)
        w.setType(*selectedType());
    if (numberRead(EditorText::Budget) && modified(EditorText::Budget))
        w.setTotalCost(*numberRead(EditorText::Budget));
    // The amount and the explicit flag are stored together, so a mark on either applies both.
    if (numberRead(EditorText::Billed) && (modified(EditorText::Billed) || f_.explicitModified))
        w.setBilled(*numberRead(EditorText::Billed), f_.explicitBilled);
    if (accountValid() && f_.accountModified)
        w.setCostAccount(f_.accountId);
    // The notes have no mark among the fields; their being there is what gets them applied.
    if (notes_)
        w.setNotes(*notes_);
    return w;
}

bool ActivityEditLogic::changesModel() const
{
    if (!one_ || !isValid())
        return false;
    // Compares the activity the edits would produce, not the fields as hasChanges() does. A start
    // at 08:00 that nobody touched is not applied to the copy and so does not count, although the
    // field shows only its day.
    const Activity w = buildEditedActivity();
    const Activity& a = original_;
    // NaN is unequal to itself, so without this two amounts that are both NaN would be reported as
    // a change each time.
    auto bothOrEqual = [](double x, double y) {
        return x == y || (std::isnan(x) && std::isnan(y));
    };
    return w.getId() != a.getId() || w.getDescription() != a.getDescription() ||
           w.getType() != a.getType() || constraintsDiffer(w.getConstraint(), a.getConstraint()) ||
           w.currentStart() != a.currentStart() || w.currentLast() != a.currentLast() ||
           w.actualStart() != a.actualStart() || w.actualLast() != a.actualLast() ||
           w.duration() != a.duration() || w.atCompletionDuration() != a.atCompletionDuration() ||
           w.remainingDuration() != a.remainingDuration() ||
           !bothOrEqual(w.totalCost(), a.totalCost()) || !bothOrEqual(w.billed(), a.billed()) ||
           w.isBilledExplicit() != a.isBilledExplicit() ||
           w.getCostAccount() != a.getCostAccount() || w.getNotes() != a.getNotes() ||
           calendarDiffers();
}

// --- Shared update steps ---------------------------------------------------------------

void ActivityEditLogic::updateOriginalDuration(const Activity& w)
{
    // A text that already reads as the right value is left as it was typed; it is rewritten only
    // if it reads differently or not at all.
    const auto read = durationRead(EditorText::OriginalDuration);
    if (!read || *read != w.duration())
        writeText(EditorText::OriginalDuration, durationCountText(w.duration()));
    restyle(EditorLabel::OriginalDuration);
}

void ActivityEditLogic::updateRemainingDuration(const Activity& w, bool withEvent)
{
    const auto read = durationRead(EditorText::Remaining);
    if (!read || *read != w.remainingDuration()) {
        writeText(EditorText::Remaining, durationCountText(w.remainingDuration()));
        // With the event the new value takes part in buildEditedActivity() from now on, ahead of
        // the percentage, and percent, billed and finish follow from it. Calling the handler
        // directly leaves the current run of typing alone, as it does not pass through
        // beginEdit().
        if (withEvent) {
            // As if typed: the field counts as edited and its handler runs.
            f_.textModified[int(EditorText::Remaining)] = true;
            onRemainingDurationChanged();
        }
    }
    restyle(EditorLabel::Remaining);
}

void ActivityEditLogic::updateBilled(const Activity& w)
{
    // An explicit amount is the user's own and stays; otherwise it follows the working copy.
    if (!f_.explicitBilled)
        writeText(EditorText::Billed, formatFixed2(w.billed()));
    restyle(EditorLabel::Billed);
}

void ActivityEditLogic::updatePercent(const Activity& w)
{
    const auto read = numberRead(EditorText::Percent);
    // Rewritten also when the number reads but is over 100, so a refused percentage does not stay
    // behind once another field has settled it.
    if (!percentValid() || !read || *read != w.percentComplete())
        writeText(EditorText::Percent, formatFixed2(w.percentComplete()));
    restyle(EditorLabel::Percent);
}

void ActivityEditLogic::refitFinish(const Activity& w)
{
    if (!finishShows(w)) {
        // The work left counted from the start, by its last moment: the
        // remaining field may not show the working copy's value yet, and
        // the day of an exclusive end would be the day after the last.
        const CalendarPtr calendar = editCalendar();
        // The fallback when there is no calendar or no start to count from.
        ptime f1 = w.currentLast();
        if (calendar && !startTime().is_special())
            f1 = calendar->lastAfter(startTime(), w.remainingDuration());
        ptime day = dayOf(f1);
        const ptime stored = shownLastDay(w);
        // The later of the two days is shown. With a start on 3 March, 5 days remaining and every
        // day worked, the count ends on 7 March; a working copy ending on 5 March still shows the
        // 7th, one ending on the 10th shows the 10th.
        if (day.is_special() || (!stored.is_special() && stored > day))
            day = stored;
        if (!day.is_special())
            f_.finishDate = day.date();
        // The day was worked out, not chosen. Left marked, it would be applied as a finish by the
        // next buildEditedActivity() and compete with the duration it came from.
        f_.finishModified = false;
    }
    restyle(EditorLabel::Finish);
}

void ActivityEditLogic::extendFinish(Activity& w)
{
    const auto original = durationRead(EditorText::OriginalDuration);
    const auto remaining = durationRead(EditorText::Remaining);
    const CalendarPtr calendar = editCalendar();
    // Only work in progress with more remaining than originally planned pushes the finish out.
    // With 5 days planned, 8 remaining, a start on 3 March and every day worked, the exclusive end
    // is 11 March 00:00 and the picker shows the 10th.
    if (f_.startActual && !f_.finishActual && original && remaining &&
        original->count < remaining->count && calendar && !startTime().is_special()) {
        const ptime f = calendar->finishAfter(startTime(), *remaining);
        // The picker shows the last day, the model keeps the exclusive end.
        f_.finishDate = (f - microseconds(1)).date();
        // The caller's copy is changed as well, so the percentage and billed amount it reads next
        // take the later finish into account.
        w.setCurrentFinish(f);
        restyle(EditorLabel::Finish);
    }
}

// --- Handlers ---------------------------------------------------------------------------

namespace {

// The runs of typing of the date fields, after the text fields'.
constexpr int kStartRun = kEditorTextCount;
// These numbers have to differ from one another and from the text fields', and must not be
// negative, which beginEdit() takes as no run at all.
constexpr int kFinishRun = kEditorTextCount + 1;
constexpr int kConstraintDateRun = kEditorTextCount + 2;

}  // namespace

void ActivityEditLogic::beginEdit(int field)
{
    // Another change in the same field puts the state from before the run back first, so derived
    // values never build on a half-typed one. Typing 12 as a duration passes through 1, and the
    // finish worked out for 1 is gone before 12 is used.
    if (field >= 0 && field == run_) {
        f_ = runStart_;
        styles_ = runStyles_;
        return;
    }
    // Another field, or -1 for a click or a choice, ends the run; a field also takes the snapshot
    // its own run returns to.
    run_ = field;
    if (field >= 0) {
        runStart_ = f_;
        runStyles_ = styles_;
    }
}

void ActivityEditLogic::typeText(EditorText field, const wxString& value)
{
    // Must come before the write: it may replace the whole of f_, the new text and its mark
    // included.
    beginEdit(int(field));
    writeText(field, value);
    f_.textModified[int(field)] = true;
    switch (field) {
        case EditorText::Id:
            onIdChanged();
            break;
        case EditorText::Description:
            onDescriptionChanged();
            break;
        case EditorText::OriginalDuration:
            onOriginalDurationChanged();
            break;
        case EditorText::Percent:
            onPercentChanged();
            break;
        case EditorText::Remaining:
            onRemainingDurationChanged();
            break;
        case EditorText::Budget:
            onBudgetChanged();
            break;
        case EditorText::Billed:
            onBilledChanged();
            break;
    }
}

void ActivityEditLogic::onIdChanged()
{
    restyle(EditorLabel::Id);
}

void ActivityEditLogic::onDescriptionChanged()
{
    restyle(EditorLabel::Description);
}

void ActivityEditLogic::onOriginalDurationChanged()
{
    // A duration that is refused changes its label only; the fields that follow from it stay as
    // they were before the run of typing.
    if (originalDurationValid()) {
        // No length makes a start milestone of a task or a hammock, also of
        // one the user has just made a task from a milestone: the Type shows
        // it at once, rather than the model giving the task a day unasked.
        // A milestone the user has just made a task is the milestone it was
        // again, its constraint with it; a constraint the type shown cannot
        // hold goes, as when the type is chosen.
        const auto type = selectedType();
        if (durationRead(EditorText::OriginalDuration)->count == 0 && type &&
            !Activity::isMilestoneOrFlag(*type)) {
            f_.typeText = typeName(original_.isMilestoneOrFlag() && one_ ? original_.getType()
                                                                         : Activity::StartMilestone);
            restyle(EditorLabel::Type);
            // Follows the change of typeText, from which the new list of constraints is made.
            keepConstraintOfType();
        }
        const Activity w = buildEditedActivity();
        refitFinish(w);
        updateRemainingDuration(w, true);
        // Built anew, because the call above may have marked the Remaining field and w does not
        // know of it yet.
        updatePercent(buildEditedActivity());
    }
    restyle(EditorLabel::OriginalDuration);
}

void ActivityEditLogic::changeStart(const Date& date)
{
    beginEdit(kStartRun);
    f_.startDate = date;
    f_.startModified = true;
    // The other fields follow only a start that fits the finish.
    if (startValid()) {
        const Activity w = buildEditedActivity();
        updateOriginalDuration(w);
        updateRemainingDuration(w, false);
        updateBilled(w);
        // The date is hidden for this type and goes along with the start, so it is near the
        // activity if a dated constraint is chosen later.
        if (editedConstraint().type == Constraint::AsSoonAsPossible)
            f_.constraintDate = date;
    }
    // Each date's validity depends on the other, so both labels are renewed, also when the start
    // was refused.
    restyle(EditorLabel::Finish);
    restyle(EditorLabel::Start);
}

void ActivityEditLogic::clickStartActual(bool checked)
{
    beginEdit(-1);
    f_.startActual = checked;
    f_.startActualModified = true;
    const Activity w = buildEditedActivity();
    updateRemainingDuration(w, false);
    updateBilled(w);
    // Taking back the actual start can take the actual finish with it; the box then shows what the
    // working copy says.
    if (f_.finishActual != w.isFinished()) {
        f_.finishActual = w.isFinished();
        restyle(EditorLabel::Finish);
    }
    restyle(EditorLabel::Start);
}

void ActivityEditLogic::changeFinish(const Date& date)
{
    beginEdit(kFinishRun);
    f_.finishDate = date;
    f_.finishModified = true;
    // A finish that does not fit leaves the derived fields as they were before the run, and only
    // the two labels show it.
    if (finishValid()) {
        const Activity w = buildEditedActivity();
        updateOriginalDuration(w);
        updateRemainingDuration(w, false);
        updateBilled(w);
        updatePercent(w);
    }
    restyle(EditorLabel::Start);
    restyle(EditorLabel::Finish);
}

void ActivityEditLogic::clickFinishActual(bool checked)
{
    beginEdit(-1);
    f_.finishActual = checked;
    f_.finishActualModified = true;
    const Activity w = buildEditedActivity();
    updateRemainingDuration(w, false);
    updateBilled(w);
    // An activity that is finished has also started, so the start box follows the working copy.
    if (f_.startActual != w.isStarted()) {
        f_.startActual = w.isStarted();
        restyle(EditorLabel::Start);
    }
    // The picker moves to the finish the working copy ended up with. The test for a special value
    // keeps an unknown finish from emptying the field.
    if (!finishShows(w) && !w.currentLast().is_special())
        f_.finishDate = shownLastDay(w).date();
    restyle(EditorLabel::Start);
    restyle(EditorLabel::Finish);
}

void ActivityEditLogic::onPercentChanged()
{
    if (percentValid()) {
        Activity w = buildEditedActivity();
        // Runs while the Remaining field still has its earlier text, and may move the finish of w,
        // from which the remaining duration and the billed amount are then taken.
        extendFinish(w);
        updateRemainingDuration(w, false);
        updateBilled(w);
    }
    restyle(EditorLabel::Percent);
}

void ActivityEditLogic::onRemainingDurationChanged()
{
    if (remainingValid()) {
        Activity w = buildEditedActivity();
        // Comes first because it may extend w, and the percentage and billed amount are read from
        // w afterwards.
        extendFinish(w);
        updatePercent(w);
        updateBilled(w);
    }
    restyle(EditorLabel::Remaining);
}

void ActivityEditLogic::chooseType(const wxString& name)
{
    beginEdit(-1);
    f_.typeText = name;
    f_.typeModified = true;
    if (typeValid()) {
        const Activity w = buildEditedActivity();
        // A type can change whether the activity counts as started or finished, so both boxes are
        // matched to the working copy before the durations are.
        if (f_.startActual != w.isStarted()) {
            f_.startActual = w.isStarted();
            restyle(EditorLabel::Start);
        }
        if (f_.finishActual != w.isFinished()) {
            f_.finishActual = w.isFinished();
            restyle(EditorLabel::Finish);
        }
        refitFinish(w);
        updateOriginalDuration(w);
        // With the event, so a remaining duration changed by the new type is kept as an edit and
        // carried on to percent and billed.
        updateRemainingDuration(w, true);
        keepConstraintOfType();
    }
    restyle(EditorLabel::Type);
}

void ActivityEditLogic::keepConstraintOfType()
{
    const wxString remembered = f_.constraintText;
    fillConstraintChoice();
    const auto& items = f_.constraintItems;
    // A constraint the new type still offers is kept. Going from a task to a finish milestone,
    // "Finish no later" stays but "Start no earlier" is not in the new list and becomes "None".
    if (std::find(items.begin(), items.end(), remembered) != items.end()) {
        f_.constraintText = remembered;
    } else {
        f_.constraintText = "None";
        // Marks the constraint as edited; otherwise the field would say "None" while the stored
        // constraint stayed on the activity.
        onConstraintChanged();
    }
}

void ActivityEditLogic::chooseConstraint(const wxString& name)
{
    beginEdit(-1);
    f_.constraintText = name;
    onConstraintChanged();
}

void ActivityEditLogic::onConstraintChanged()
{
    f_.constraintModified = true;
    const Constraint::Type stored = original_.getConstraint().type;
    // If the stored constraint has no date, a date is suggested: the Finish for the finish
    // constraints, else the Start. A stored constraint with a date leaves the date field as it is.
    if (constraintUsable() &&
        (stored == Constraint::AsSoonAsPossible || stored == Constraint::AsLateAsPossible)) {
        const wxString& name = f_.constraintText;
        const bool byFinish =
            name == "Finish no earlier" || name == "Finish no later" || name == "Must finish on";
        const Date date = byFinish ? f_.finishDate : f_.startDate;
        // An empty date is not copied, because it would make the constraint unusable.
        if (!date.is_special())
            f_.constraintDate = date;
    }
    restyle(EditorLabel::Constraint);
}

void ActivityEditLogic::changeConstraintDate(const Date& date)
{
    // Has a run of its own, so typing this date does not mix with a run in the start or finish
    // field.
    beginEdit(kConstraintDateRun);
    f_.constraintDate = date;
    f_.constraintModified = true;
    restyle(EditorLabel::Constraint);
}

void ActivityEditLogic::chooseCalendar(int index)
{
    beginEdit(-1);
    f_.calendarIndex = index;
    f_.calendarModified = true;
    // No dates or durations are worked out anew here, since editCalendar() still gives the
    // activity's present calendar.
    restyle(EditorLabel::Calendar);
}

void ActivityEditLogic::assignAccount(int32_t id)
{
    beginEdit(-1);
    // Assigning the same account again leaves no mark. Going back to the stored one sets the mark
    // for a moment and restyle() drops it.
    if (id != f_.accountId) {
        f_.accountModified = true;
        f_.accountId = id;
        f_.accountText = manager_ ? manager_->getCostAccount(id).description : wxString();
    }
    restyle(EditorLabel::Account);
}

void ActivityEditLogic::onBudgetChanged()
{
    if (numberRead(EditorText::Budget)) {
        const Activity w = buildEditedActivity();
        // The amount billed follows the new budget only while it is not explicit.
        if (!f_.explicitBilled) {
            writeText(EditorText::Billed, formatFixed2(w.billed()));
            restyle(EditorLabel::Billed);
        }
    }
    restyle(EditorLabel::Budget);
}

void ActivityEditLogic::onBilledChanged()
{
    const auto billed = numberRead(EditorText::Billed);
    // An amount that does not read says nothing about being explicit.
    if (billed && std::fabs(*billed - original_.billed()) > 0.001)
        f_.explicitBilled = true;
    restyle(EditorLabel::Billed);
}

void ActivityEditLogic::clickExplicit(bool checked)
{
    beginEdit(-1);
    f_.explicitBilled = checked;
    f_.explicitModified = true;
    // Without the explicit flag the amount is the share of the budget that is complete: 50 percent
    // of 200 gives 100.00. If either number does not read, the old text stays.
    if (!checked) {
        const auto percent = numberRead(EditorText::Percent);
        const auto budget = numberRead(EditorText::Budget);
        if (percent && budget)
            writeText(EditorText::Billed, formatFixed2(*percent * *budget / 100.0));
    }
    restyle(EditorLabel::Billed);
}

bool ActivityEditLogic::onSchedule(const ptime& dataDate)
{
    // It builds on the fields: with one the editor refuses it would leave
    // its changes behind, to be applied with the mended field unasked.
    if (!one_ || !isValid())
        return false;
    // Ends the run, so typing in the Remaining field afterwards does not put back the state from
    // before this step.
    beginEdit(-1);
    const schedule::BaseUnit u = original_.getBaseUnit();
    const CalendarPtr calendar = editCalendar();
    const ptime start = startTime();
    const ptime end = finishPlusOneDay();
    schedule::BaseSpan total{0, u};
    schedule::BaseSpan rem{0, u};
    // Without a calendar or with a missing date both spans stay 0.
    if (calendar && !start.is_special() && !end.is_special()) {
        total = calendar->workBetween(start, end, u);
        // Work from the data date to the exclusive end is what remains. For 3 to 7 March with
        // every day worked the total is 5; a data date of 5 March 00:00 leaves 3, and one after
        // the end leaves 0.
        if (!dataDate.is_special() && dataDate <= end)
            rem = calendar->workBetween(dataDate, end, u);
    }
    if (rem.count < 0)
        rem = {0, u};
    // A data date before the start counts days that are not part of the activity: from 1 March the
    // example gives 7, which is cut back to the total of 5.
    if (total.count < rem.count)
        rem = total;
    writeText(EditorText::Remaining, durationCountText(rem));
    // The mark makes buildEditedActivity() apply this value, ahead of a percentage typed earlier.
    f_.textModified[int(EditorText::Remaining)] = true;
    restyle(EditorLabel::Remaining);
    Activity w = buildEditedActivity();
    if (remainingValid())
        updatePercent(w);
    updateBilled(w);
    const auto original = durationRead(EditorText::OriginalDuration);
    // Remaining work that differs from the original duration means that work has begun, so the
    // start becomes actual.
    if ((!original || rem != *original) && !f_.startActual) {
        f_.startActual = true;
        f_.startActualModified = true;
        restyle(EditorLabel::Start);
    }
    // Nothing left to do means the activity is finished. Both ticks are marked, so the next
    // working copy takes them up; w was built before them.
    if (rem.count == 0) {
        f_.finishActual = true;
        f_.finishActualModified = true;
        restyle(EditorLabel::Finish);
    }
    return true;
}
