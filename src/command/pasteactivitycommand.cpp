/*
 * Turns a clipboard bundle into schedule changes in two phases. Construction copies the bundle and
 * settles identifiers, cost accounts, links, code values and network lines, without adding
 * anything to the schedule. Do then removes the activities to be overwritten, adds the pasted ones
 * and attaches what belongs to them, limited to the identifiers that were really added. The steps
 * of Do record what they added or took away, and Undo works from those records, so an Undo has to
 * follow the Do it reverses.
 */
#include "command/pasteactivitycommand.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "command/activityselection.h"
#include "command/commandview.h"
#include "command/pastenames.h"
#include "command/projectviewupdatehints.h"
#include "model/activityid.h"
#include "model/relationshipqueries.h"

namespace {

// "Total Project", the account a new activity is charged to.
constexpr int32_t kRootCostAccount = 0;

// Prefix and number as identifiers split; an identifier without digits is
// all prefix, with number 0.
void splitId(const wxString& id, wxString& prefix, uint32_t& number)
{
    prefix = id;
    number = 0;
    splitActivityId(id, prefix, number);
}

// Keeps the order of first appearance and needs nothing but equality of T; the search is linear in
// the length of the list.
template <typename T>
void appendOnce(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

}  // namespace

PasteActivityCommand::PasteActivityCommand(const ActivityBundle& bundle,
                                           const PasteOptions& options, CommandView* view)
    : wxCommand(true, bundle.activities.size() == 1 ? "Paste Activity" : "Paste Activities"),
      view_(view),
      storepoint_(view),
      options_(options)
{
    const ActivityManager* manager = storepoint_.schedule(view_);
    // The order matters: copyBundle fills activities_, which the later steps read, and
    // assignPastedIds must have set the new identifiers and idMap_ before links, code values and
    // network lines can be translated.
    copyBundle(bundle);
    keepKnownCostAccounts(manager, bundle);
    assignPastedIds(manager);
    remapRelationships(bundle);
    remapCodeValues(bundle);
    placeNetworkLines(bundle);
}

PasteActivityCommand::~PasteActivityCommand() = default;

// Read from activities_, so these are the identifiers chosen at construction, whether or not a Do
// has run or the schedule accepted each of them.
std::vector<wxString> PasteActivityCommand::pastedIds() const
{
    std::vector<wxString> ids;
    for (const Activity& a : activities_)
        ids.push_back(a.getId());
    return ids;
}

// --- Construction ------------------------------------------------------------

void PasteActivityCommand::copyBundle(const ActivityBundle& bundle)
{
    // The copy keeps the bundle's order, so place i means the same activity in both lists. The
    // bundle's assignments point at its own activities, which is why places are looked up by
    // address.
    activities_ = bundle.activities;
    std::unordered_map<const Activity*, size_t> place;
    for (size_t i = 0; i < bundle.activities.size(); ++i)
        place.emplace(&bundle.activities[i], i);

    // Assignments are kept by the activity's place, so that they follow it
    // to its new identifier; resources as copies of the command's own.
    if (bundle.resources) {
        // One copy for each distinct resource: two assignments that shared a resource in the
        // bundle still share one here, and pasteAssignments can recognise it by its pointer.
        std::unordered_map<const Resource*, std::shared_ptr<Resource>> copies;
        for (const ResourceAssignment& a : bundle.resources->assignments()) {
            const auto found = place.find(a.activity);
            // An assignment to an activity outside the bundle, or without a resource, is dropped.
            if (found == place.end() || !a.resource)
                continue;
            auto& copy = copies[a.resource.get()];
            if (!copy)
                copy = std::make_shared<Resource>(*a.resource);
            assignments_.push_back({found->second, copy, a.fixedType, a.allocation, a.accrueAt});
        }
    }

    // Maps each calendar of the bundle to the command's copy. A calendar listed under two names is
    // copied once, and activities that shared it go on sharing the copy.
    std::unordered_map<const schedule::Calendar*, ActivityManager::CalendarPtr> calendars;
    for (const auto& [name, calendar] : bundle.calendars) {
        if (!calendar || calendars.count(calendar.get()))
            continue;
        calendars_.push_back(std::make_shared<schedule::Calendar>(*calendar));
        calendars.emplace(calendar.get(), calendars_.back());
    }
    // Keyed by old identifiers until the new ones are known.
    for (const auto& [id, calendar] : bundle.activityCalendars) {
        // An own calendar that is null or not among the bundle's calendars is left out, and the
        // paste then sets no calendar for that activity.
        const auto found = calendar ? calendars.find(calendar.get()) : calendars.end();
        if (found != calendars.end())
            activityCalendars_[id] = found->second;
    }
}

void PasteActivityCommand::keepKnownCostAccounts(const ActivityManager* manager,
                                                 const ActivityBundle& bundle)
{
    // An account is known by its id and name together; where the schedule
    // holds no such account, the activity is charged to the root, as a new
    // one is, rather than to whatever account has the id here. A bundle of
    // an earlier build names no account: there the id is all there is, and
    // an account the schedule holds under it is kept (most such pastes go
    // back into the project they came from).
    for (Activity& a : activities_) {
        // For example, account 7 called "Steel" in the bundle is kept if account 7 is "Steel"
        // here, and becomes the root account if it is "Paint" here. Without a schedule no account
        // counts as held, so every activity goes to the root.
        const int32_t id = a.getCostAccount();
        const bool held = manager && manager->hasCostAccount(id);
        const auto named = bundle.costAccounts.find(id);
        // Testing held first keeps getCostAccount from being asked for an account the schedule
        // does not have.
        const bool sameName =
            !bundle.costAccountsNamed || (held && named != bundle.costAccounts.end() &&
                                          manager->getCostAccount(id).description == named->second);
        const bool known = held && sameName;
        if (!known)
            a.setCostAccount(kRootCostAccount);
    }
}

// The schedule is asked once for each prefix; after that the set grows only through uniqueId, so
// numbers given to earlier activities of this paste count as used too. The reference stays valid
// while other prefixes are added, as a std::map does not move its elements.
std::set<uint32_t>& PasteActivityCommand::usedNumbers(const ActivityManager* manager,
                                                      const wxString& prefix)
{
    const auto found = used_.find(prefix);
    if (found != used_.end())
        return found->second;
    std::set<uint32_t>& numbers = used_[prefix];
    if (manager)
        manager->collectIdNumbers(numbers, prefix);
    return numbers;
}

wxString PasteActivityCommand::uniqueId(const ActivityManager* manager, const wxString& prefix,
                                        uint32_t start, uint32_t step, uint32_t offset,
                                        uint32_t* number)
{
    // A step of 0 means the view's increment, and 10 where there is no view or its increment is 0
    // as well.
    if (step == 0)
        step = view_ ? view_->idIncrement() : 0;
    if (step == 0)
        step = 10;
    std::set<uint32_t>& used = usedNumbers(manager, prefix);
    for (;;) {
        wxString id;
        uint32_t given = start + offset;
        if (manager) {
            id = manager->uniqueActivityId(prefix, start + offset, step, used);
            // The manager returns only the text, so the number is read back from what follows the
            // prefix, to be marked as used and reported to the caller.
            unsigned long parsed = 0;
            id.Mid(prefix.length()).ToULong(&parsed);
            given = static_cast<uint32_t>(parsed);
        } else {
            id = wxString::Format("%s%lu", prefix, static_cast<unsigned long>(given));
        }
        if (number)
            *number = given;
        // Each try uses its number up, so the search ends; should every
        // number be taken, the last is handed out regardless.
        const bool fresh = used.insert(given).second;
        // A prefix ending in digits can spell an identifier another prefix
        // owns ("A5" and 10 give the "A510" of "A"): such a one is neither
        // handed out twice nor taken from the schedule.
        if (!fresh || !manager || (!handedOut_.count(id) && !manager->hasActivity(id))) {
            handedOut_.insert(id);
            return id;
        }
    }
}

// Picks every new identifier first, while activities_ still holds the old ones, and renames
// afterwards by place. Fills idMap_ and overwrittenIds_ on the way and moves the own calendars
// over to the new identifiers.
void PasteActivityCommand::assignPastedIds(const ActivityManager* manager)
{
    if (activities_.empty())
        return;
    uint32_t offset = 0;  // Auto Number: what the first activity needed
    wxString first;
    wxString incrementPrefix;
    uint32_t incrementStart = 10;
    if (options_.behaviour == PasteOptions::AutoNumber) {
        wxString prefix;
        uint32_t number;
        splitId(activities_.front().getId(), prefix, number);
        uint32_t given = number;
        first = uniqueId(manager, prefix, number, 0, 0, &given);
        // The shift the first activity needed is applied to all the others, which keeps their
        // spacing. If A1000 becomes A1050, the offset is 50 and A1010 is tried from A1060 on.
        offset = given - number;
    } else if (options_.behaviour == PasteOptions::AutoIncrement) {
        incrementPrefix = options_.text;
        // "P100" gives the prefix "P" and the start 100. A text that does not split is used whole
        // as the prefix with start 10, whatever the failed split left in the two variables.
        if (!splitActivityId(options_.text, incrementPrefix, incrementStart)) {
            incrementPrefix = options_.text;
            incrementStart = 10;
        }
    }

    std::vector<std::pair<wxString, wxString>> renames;
    for (size_t i = 0; i < activities_.size(); ++i) {
        const wxString old = activities_[i].getId();
        wxString prefix;
        uint32_t number;
        splitId(old, prefix, number);
        wxString id;
        switch (options_.behaviour) {
            case PasteOptions::AutoNumber:
                // The first identifier was already taken from uniqueId above to find the offset;
                // asking again would use up a second number.
                id = i == 0 ? first : uniqueId(manager, prefix, number + offset, 0, 0);
                break;
            case PasteOptions::PrefixSuffix: {
                // The text joins the prefix, not the end of the identifier: with "X", A1000 is
                // tried as XA1000 when it goes in front and as AX1000 when it goes behind.
                const wxString newPrefix =
                    options_.prefix ? options_.text + prefix : prefix + options_.text;
                id = uniqueId(manager, newPrefix, number, 0, 0);
                break;
            }
            case PasteOptions::AutoIncrement:
                // Every activity starts from the same number, and the used set moves the search
                // on: with start 100 and step 5 the results are 100, 105, 110 while those are
                // free.
                id = uniqueId(manager, incrementPrefix, incrementStart, options_.number, 0);
                break;
            case PasteOptions::AddToId:
                // Here the number is an offset, not a step: adding 500 tries A1000 as A1500 first
                // and goes on from there by the default step.
                id = uniqueId(manager, prefix, number, 0, options_.number);
                break;
            case PasteOptions::Merge:
            default:
                // A merge keeps the identifier without asking uniqueId, so it may name an activity
                // the schedule already holds.
                id = old;
                break;
        }
        // If two activities of the bundle share an identifier, the map keeps the new one of the
        // later activity, while renames still holds one entry for each place.
        idMap_[old] = id;
        // Decided here once and for all: an activity that takes one of these identifiers later is
        // overwritten by Do, but one that appears under another pasted identifier is not.
        if (manager && manager->hasActivity(id))
            overwrittenIds_.insert(id);
        renames.emplace_back(old, id);
    }
    for (size_t i = 0; i < activities_.size(); ++i)
        activities_[i].setId(renames[i].second);
    // Own calendars follow their activities to the new identifiers.
    std::map<wxString, ActivityManager::CalendarPtr> calendars;
    // Built as a separate map because a new identifier can equal another activity's old one: with
    // A10 to A20 and A20 to A30, renaming in place could overwrite the calendar of A20 before it
    // was moved.
    for (const auto& [old, id] : renames) {
        const auto found = activityCalendars_.find(old);
        if (found != activityCalendars_.end())
            calendars[id] = found->second;
    }
    activityCalendars_ = std::move(calendars);
}

void PasteActivityCommand::remapRelationships(const ActivityBundle& bundle)
{
    // The ends of a link point into the bundle, so they are found by address, and their place then
    // gives the new identifier in activities_.
    std::unordered_map<const Activity*, size_t> place;
    for (size_t i = 0; i < bundle.activities.size(); ++i)
        place.emplace(&bundle.activities[i], i);
    for (const Relationship& r : bundle.relationships) {
        const auto p = place.find(r.getPredecessor());
        const auto s = place.find(r.getSuccessor());
        if (p == place.end())
            LOG(ERROR) << "null predecessor";
        if (s == place.end())
            LOG(ERROR) << "null successor";
        // A link with an end outside the bundle is logged and dropped; the rest are kept by
        // identifier, so that they can be made anew in each Do.
        if (p == place.end() || s == place.end())
            continue;
        relationships_.emplace_back(r.getType(), activities_[p->second].getId(),
                                    activities_[s->second].getId(), r.getLag());
    }
}

void PasteActivityCommand::remapCodeValues(const ActivityBundle& bundle)
{
    for (const auto& [old, values] : bundle.codeValues) {
        // Values of an identifier that is not among the pasted activities are left out, as are
        // empty sets.
        const auto found = idMap_.find(old);
        if (found != idMap_.end() && !values.empty())
            codeValues_[found->second] = values;
    }
}

void PasteActivityCommand::placeNetworkLines(const ActivityBundle& bundle)
{
    if (!view_)
        return;
    // Lines read from the clipboard may be anything; only lines in use
    // (above 0) are placed.
    int64_t lowest = std::numeric_limits<int64_t>::max();
    // Finds the topmost line in use among the pasted activities, which becomes the reference for
    // placing the others.
    for (const auto& [id, line] : bundle.networkLines)
        if (line > 0 && idMap_.count(id))
            lowest = std::min<int64_t>(lowest, line);
    // Nothing to place. Returning here, before the selection is looked at, means no selected
    // activity is given a line needlessly.
    if (lowest == std::numeric_limits<int64_t>::max())
        return;

    // The highest line among the selected activities; each of them without
    // a line is given one (and keeps it) on the way.
    int64_t base = view_->maxNetworkLine();
    const auto selection = view_->getSelection();
    if (selection && selection->count() > 0) {
        int64_t highest = 0;
        for (const Activity* a : *selection) {
            // Has to be read before networkLine is called, since that call gives the activity a
            // line if it has none. Only lines given in this way go into givenLines_, because Undo
            // takes those back.
            const bool had = view_->networkLines().count(a->getId()) > 0;
            const int32_t line = view_->networkLine(a->getId());
            if (!had && line > 0)
                givenLines_[a->getId()] = line;
            highest = std::max<int64_t>(highest, line);
        }
        base = highest;
    }
    for (const auto& [old, line] : bundle.networkLines) {
        const auto found = idMap_.find(old);
        if (line <= 0 || found == idMap_.end())
            continue;
        const int64_t placed = line - lowest + 1 + base;
        if (placed > std::numeric_limits<int32_t>::max()) {
            LOG(ERROR) << "No network line for pasted activity " << qrv::toUtf8(found->second)
                       << ": line " << placed << " is out of range";
            // Only the line is given up; the activity itself is still pasted.
            continue;
        }
        lines_[found->second] = static_cast<int32_t>(placed);
    }
}

// --- Do ------------------------------------------------------------------------

bool PasteActivityCommand::Do()
{
    // Both refusals come before anything is changed or cleared.
    if (activities_.empty())
        return false;
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;

    // Undo leaves some of these records filled, so a redo has to start by emptying them or it
    // would mix two runs.
    addedIds_.clear();
    overwritten_.clear();
    overwrittenRelationships_.clear();
    createdCodes_.clear();
    addedCodeValues_.clear();
    addedCalendars_.clear();
    addedResources_.clear();
    addedAssignments_.clear();

    // Capped at 2^29, so that twice the count, 2^30 at most, still fits in an int.
    const int count = static_cast<int>(std::min<size_t>(activities_.size(), 1 << 29));
    view_->showProgress();
    view_->setProgressRange(options_.copyRelationships ? 2 * count : count);
    view_->setProgressText("Pasting (activities)");
    int progress = 0;

    // Overwritten activities must go first, as their identifiers have to be free for the pasted
    // ones. The steps after addActivities read addedIds_ and so cannot come before it.
    deleteOverwritten(*manager);
    addActivities(*manager, progress);
    if (options_.copyRelationships) {
        view_->setProgressText("Pasting (relationships)");
        pasteRelationships(*manager, progress);
    }
    if (options_.applyActivityCodes)
        pasteCodeValues(*manager);
    if (options_.copyResourceAssignments)
        pasteAssignments(*manager);
    if (options_.copyCalendars)
        pasteCalendars(*manager);

    // Must be read before the merge below, which can replace these lines.
    linesBefore_.clear();
    for (const wxString& id : addedIds_) {
        const auto held = view_->networkLines().find(id);
        if (held != view_->networkLines().end())
            linesBefore_.insert(*held);
    }
    // The lines given to the selected activities are merged again because an Undo removes them,
    // and a redo needs them back. Where an identifier also has a pasted line, emplace leaves the
    // given one in place.
    NetworkLineMap lines = givenLines_;
    for (const wxString& id : addedIds_) {
        const auto found = lines_.find(id);
        if (found != lines_.end())
            lines.emplace(found->first, found->second);
    }
    if (!lines.empty())
        view_->mergeNetworkLines(lines);

    view_->hideProgress();
    view_->syncCodeOptions();
    view_->refreshActivityCodes(true);
    announceChange(view_, UpdateMask::ActivitiesAdded);
    return true;
}

// Works in two passes: everything attached to the activities is recorded while all of them still
// exist, and only then are they deleted. Identifiers no longer in the schedule are passed over.
void PasteActivityCommand::deleteOverwritten(ActivityManager& manager)
{
    std::vector<const Activity*> held;
    for (const wxString& id : overwrittenIds_)
        if (manager.hasActivity(id))
            held.push_back(manager.findActivity(id));
    if (held.empty())
        return;

    // A link between two overwritten activities is listed twice.
    for (const Relationship& r : relationshipsOfActivities(held))
        appendOnce(overwrittenRelationships_, IndirectRelationship(r));
    const auto codeValues = manager.codeValuesOfActivities(held);
    const NetworkLineMap& lines = view_->networkLines();
    for (const Activity* a : held) {
        const wxString id = a->getId();
        Overwritten record{*a};
        const auto values = codeValues.find(id);
        if (values != codeValues.end())
            record.codeValues = values->second;
        for (ResourceAssignment assignment : manager.resourceLibrary().assignmentsOfActivity(a)) {
            // The pointer would outlive the activity, so it is emptied in the recorded copy;
            // restoreOverwritten sets it to the activity it adds back.
            assignment.activity = nullptr;
            record.assignments.push_back(assignment);
        }
        // Recorded only for a calendar of its own, so that Undo does not turn the default calendar
        // into an explicit choice.
        if (!manager.usesDefaultCalendar(a))
            record.ownCalendar = manager.calendarOf(a);
        const auto line = lines.find(id);
        if (line != lines.end()) {
            record.hadLine = true;
            record.line = line->second;
        }
        overwritten_.emplace(id, std::move(record));
    }
    for (const Activity* a : held) {
        // Copied by value because the activity is gone after deleteActivity, while the identifier
        // is still needed. The same call fills the record's checker entries.
        const wxString id = a->getId();
        if (!manager.deleteActivity(id, &overwritten_.at(id).checker))
            overwritten_.erase(id);
    }
}

void PasteActivityCommand::addActivities(ActivityManager& manager, int& progress)
{
    // Where there is a selection, it ends up holding just the activities added here.
    ActivitySelection* selection = StorepointBinding::selectionOver(view_, manager);
    if (selection)
        selection->clear();
    for (const Activity& values : activities_) {
        // An identifier taken since construction belongs to an activity the
        // paste must leave alone.
        if (const Activity* added = manager.addActivity(values)) {
            // Only accepted activities are listed. The later steps and Undo go by this list, so an
            // activity that already held a refused identifier is neither given pasted data nor
            // deleted.
            addedIds_.push_back(added->getId());
            if (selection)
                selection->select(added);
        }
        view_->setProgress(++progress);
    }
}

void PasteActivityCommand::pasteRelationships(ActivityManager& manager, int& progress)
{
    const std::unordered_set<wxString, WxStringHash> added(addedIds_.begin(), addedIds_.end());
    for (const IndirectRelationship& r : relationships_) {
        const bool predecessor = added.count(r.predecessor) > 0;
        const bool successor = added.count(r.successor) > 0;
        if (!predecessor)
            LOG(ERROR) << "null predecessor (" << qrv::toUtf8(r.predecessor) << ")";
        if (!successor)
            LOG(ERROR) << "null successor (" << qrv::toUtf8(r.successor) << ")";
        // Both ends must have been added by this Do; otherwise the link could attach to a
        // different activity that holds the identifier.
        if (predecessor && successor)
            relateIndirect(manager, r);
        view_->setProgress(++progress);
    }
}

void PasteActivityCommand::pasteCodeValues(ActivityManager& manager)
{
    const std::unordered_set<wxString, WxStringHash> added(addedIds_.begin(), addedIds_.end());
    for (const auto& [id, values] : codeValues_) {
        if (!added.count(id))
            continue;
        // The codes are added before the values that use them. A code is recorded only when
        // addActivityCode reports success, so Undo leaves the schedule's earlier codes in place.
        for (const auto& [code, value] : values)
            if (manager.addActivityCode(code))
                createdCodes_.push_back(code);
        // The pairs returned are the ones Undo passes to removeActivityCodeValue.
        for (const auto& pair : manager.setCodeValues(id, values))
            addedCodeValues_.push_back(pair);
    }
}

void PasteActivityCommand::pasteAssignments(ActivityManager& manager)
{
    ResourceLibrary& library = manager.resourceLibrary();
    const std::unordered_set<wxString, WxStringHash> added(addedIds_.begin(), addedIds_.end());
    // Each of the bundle's resources is resolved once.
    std::unordered_map<const Resource*, std::shared_ptr<Resource>> resolved;
    // Finds the schedule's resource for a pasted one. With merging on, an equal resource of the
    // same name is reused; otherwise a copy is added, renamed if its name is taken. So a differing
    // "Crane" comes in under another name and the existing one stays as it is.
    const auto resolve = [&](const std::shared_ptr<Resource>& pasted) {
        // A reference into the map, so that assigning to target also remembers the answer for the
        // next assignment of the same resource.
        auto& target = resolved[pasted.get()];
        if (target)
            return target;
        const auto existing = library.findResource(pasted->getName());
        if (existing && options_.mergeResources && *existing == *pasted) {
            target = existing;
            return target;
        }
        // The library gets a copy of its own, which keeps later edits and the new name out of the
        // command's resource; a redo starts from the pasted values again.
        auto copy = std::make_shared<Resource>(*pasted);
        if (existing)
            copy->setName(uniqueResourceName(pasted->getName(), [&library](const wxString& n) {
                return library.findResource(n) != nullptr;
            }));
        if (library.addResource(copy)) {
            addedResources_.push_back(copy);
            target = copy;
        }
        return target;
    };

    for (const PastedAssignment& a : assignments_) {
        const wxString& id = activities_[a.activity].getId();
        if (!added.count(id))
            continue;
        const std::shared_ptr<Resource> resource = resolve(a.resource);
        // When the library refuses a resource, the assignments that need it are skipped and the
        // activities remain.
        if (!resource)
            continue;
        const ResourceAssignment assignment(manager.findActivity(id), resource, a.fixedType,
                                            a.allocation, a.accrueAt);
        if (library.addAssignment(assignment))
            addedAssignments_.push_back(assignment);
    }
}

void PasteActivityCommand::pasteCalendars(ActivityManager& manager)
{
    std::unordered_map<const schedule::Calendar*, ActivityManager::CalendarPtr> chosen;
    for (const ActivityManager::CalendarPtr& pasted : calendars_) {
        ActivityManager::CalendarPtr use;
        // Fetched again for each pasted calendar, so that those added in earlier rounds are
        // compared as well; two pasted calendars of the same name do not end up sharing it.
        const ActivityManager::CalendarList existing = manager.calendars();
        for (const ActivityManager::CalendarPtr& own : existing) {
            if (options_.mergeCalendars && identicalCalendars(*own, *pasted)) {
                use = own;
                break;
            }
            // Reached when the two are not merged: the name is taken, so the pasted calendar comes
            // in as a copy under a free name.
            if (own->getName() == pasted->getName()) {
                auto copy = std::make_shared<schedule::Calendar>(*pasted);
                copy->setName(
                    uniqueCalendarName(pasted->getName(), [&manager](const std::string& n) {
                        return manager.findCalendar(n) != nullptr;
                    }));
                if (manager.addCalendar(copy)) {
                    addedCalendars_.push_back(copy);
                    use = copy;
                }
                break;
            }
        }
        // No existing calendar was matched and no renamed copy was accepted, so a copy is offered
        // under its own name. If that is refused too, activities using the calendar keep the one
        // they got when added.
        if (!use) {
            auto copy = std::make_shared<schedule::Calendar>(*pasted);
            if (manager.addCalendar(copy)) {
                addedCalendars_.push_back(copy);
                use = copy;
            }
        }
        // Keyed by the command's own copy, the same pointer that activityCalendars_ holds, which
        // is how the loop below finds the schedule's calendar.
        if (use)
            chosen.emplace(pasted.get(), use);
    }
    const std::unordered_set<wxString, WxStringHash> added(addedIds_.begin(), addedIds_.end());
    for (const auto& [id, calendar] : activityCalendars_) {
        const auto found = chosen.find(calendar.get());
        if (added.count(id) && found != chosen.end())
            manager.setActivityCalendar(manager.findActivity(id), found->second);
    }
}

// --- Undo ------------------------------------------------------------------------

bool PasteActivityCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;

    // Assignments and resources first, while the activities they name are
    // still there.
    ResourceLibrary& library = manager->resourceLibrary();
    for (const ResourceAssignment& a : addedAssignments_)
        library.removeAssignment(a);
    for (const auto& r : addedResources_)
        library.removeResource(r);
    for (const auto& c : addedCalendars_)
        manager->removeCalendar(c);
    // The pasted activities must be gone before restoreOverwritten runs, since it adds activities
    // under the same identifiers.
    for (const wxString& id : addedIds_)
        manager->deleteActivity(id);

    restoreOverwritten(*manager);

    for (const wxString& code : createdCodes_)
        manager->removeActivityCode(code);
    for (const auto& [code, value] : addedCodeValues_)
        manager->removeActivityCodeValue(code, value);
    for (const auto& [id, record] : overwritten_) {
        if (!manager->hasActivity(id))
            continue;
        // Clearing first leaves a restored activity with exactly its recorded values, or with none
        // if it had none.
        manager->clearCodeValues(id);
        if (!record.codeValues.empty())
            manager->assignCodeValues(id, record.codeValues);
    }

    // Removal has to come before the merge below: the two can concern the same identifiers, and in
    // the other order the earlier lines would be lost again.
    view_->removeNetworkLines(addedIds_);
    std::vector<wxString> given;
    for (const auto& [id, line] : givenLines_)
        given.push_back(id);
    view_->removeNetworkLines(given);
    NetworkLineMap lines = linesBefore_;
    // Lines of overwritten activities are put back only for those really in the schedule again;
    // emplace does not replace an entry already taken from linesBefore_.
    for (const auto& [id, record] : overwritten_)
        if (record.hadLine && manager->hasActivity(id))
            lines.emplace(id, record.line);
    if (!lines.empty())
        view_->mergeNetworkLines(lines);

    // Forgets what has just been removed and releases the shared resources and calendars; the
    // other records stay until the next Do clears them.
    addedIds_.clear();
    addedAssignments_.clear();
    addedResources_.clear();
    addedCalendars_.clear();
    view_->syncCodeOptions();
    view_->refreshActivityCodes(true);
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}

// Adds all the activities back before any link, because a link needs both its ends. An activity
// the schedule refuses is skipped together with its attachments.
void PasteActivityCommand::restoreOverwritten(ActivityManager& manager)
{
    std::set<wxString> restored;
    for (auto& [id, record] : overwritten_) {
        const Activity* a = manager.addActivity(record.activity);
        if (!a)
            continue;
        restored.insert(id);
        for (ResourceAssignment assignment : record.assignments) {
            // The activity added back is a new object, so the recorded assignment must be pointed
            // at it before it enters the library.
            assignment.activity = a;
            manager.resourceLibrary().addAssignment(assignment);
        }
        if (record.ownCalendar)
            manager.setActivityCalendar(a, record.ownCalendar);
        manager.restoreCheckerEntries(a, record.checker);
    }
    // True only for an overwritten activity that could not be added back. An end that was never
    // overwritten passes, so links to untouched activities are restored too.
    const auto gone = [&](const wxString& id) {
        return overwritten_.count(id) && !restored.count(id);
    };
    for (const IndirectRelationship& r : overwrittenRelationships_)
        if (!gone(r.predecessor) && !gone(r.successor))
            relateIndirect(manager, r);
}
