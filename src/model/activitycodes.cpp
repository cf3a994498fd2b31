// The activity codes of a schedule and the activities' values of them.
//
// Values are kept twice: per activity (identifier -> code -> value) and per
// pair (code, value) -> sorted identifiers, so that grouping and heading
// matching are hashed look-ups and sorted-set intersections. Only
// setCodeValue, removeCodeValue, moveCodeValues and forgetCodeValues write
// the two maps. The index drops pairs nobody carries any more, so it holds
// the current values and nothing of their history; an activity whose
// values were all removed keeps an empty map until it goes.
#include <algorithm>
#include <iterator>

#include <glog/logging.h>

#include "base/text.h"
#include "model/activitymanager.h"

// --- The code list ------------------------------------------------------------

bool ActivityManager::hasActivityCode(const wxString& name) const
{
    return bool(getActivityCode(name));
}

ActivityManager::CodePtr ActivityManager::getActivityCode(const wxString& name) const
{
    // The first code in list order wins. addActivityCode and insertActivityCode refuse a name
    // already listed, but setActivityCodes and renameActivityCodes do not compare names.
    for (const CodePtr& code : activityCodes_)
        if (code->getName() == name)
            return code;
    return nullptr;
}

ActivityCode ActivityManager::copyActivityCode(const wxString& name) const
{
    const CodePtr code = getActivityCode(name);
    return code ? *code : ActivityCode();
}

bool ActivityManager::addActivityCode(const wxString& name)
{
    return addActivityCode(ActivityCode(name));
}

bool ActivityManager::addActivityCode(const ActivityCode& code)
{
    if (hasActivityCode(code.getName()))
        return false;
    activityCodes_.push_back(std::make_shared<ActivityCode>(code));
    return true;
}

bool ActivityManager::insertActivityCode(const ActivityCode& code, std::size_t position)
{
    if (hasActivityCode(code.getName()))
        return false;
    // A position past the end appends: with three codes, position 10 is cut to 3.
    const auto at = activityCodes_.begin() +
                    static_cast<std::ptrdiff_t>(std::min(position, activityCodes_.size()));
    activityCodes_.insert(at, std::make_shared<ActivityCode>(code));
    return true;
}

bool ActivityManager::setActivityCodes(const std::vector<ActivityCode>& codes)
{
    // New objects replace the old ones, so an ActivityCodeRef to an old code expires once nobody
    // else holds that code. The activities' values stay, being stored by code name.
    CodeList copies;
    copies.reserve(codes.size());
    for (const ActivityCode& code : codes)
        copies.push_back(std::make_shared<ActivityCode>(code));
    activityCodes_ = std::move(copies);
    return true;
}

bool ActivityManager::clearActivityCodes()
{
    activityCodes_.clear();
    return true;
}

bool ActivityManager::clearActivitiesAndCodes()
{
    clearActivityIndexes();
    return clearActivityCodes();
}

ActivityCode ActivityManager::removeActivityCode(const wxString& name)
{
    ActivityCode removed;
    const auto found = std::find_if(activityCodes_.begin(), activityCodes_.end(),
                                    [&name](const CodePtr& c) { return c->getName() == name; });
    if (found != activityCodes_.end()) {
        removed = **found;
        activityCodes_.erase(found);
    }
    // Values of the name go even without a code: they would otherwise
    // reappear under a code added later with that name.
    for (const Activity* a : activities_)
        removeCodeValue(a->getId(), name);
    return removed;
}

bool ActivityManager::addActivityCodeValue(const wxString& code, const wxString& value)
{
    const CodePtr listed = getActivityCode(code);
    return listed && listed->addValue(value);
}

wxString ActivityManager::removeActivityCodeValue(const wxString& code, const wxString& value)
{
    wxString result;
    if (const CodePtr listed = getActivityCode(code)) {
        // Answers the value whenever the code is listed, even if the value was not in its list.
        // The result stays empty when the code is unknown.
        result = value;
        listed->removeValue(value);
    }
    // Activities lose the value even when the code is unknown. The value is compared first because
    // removeCodeValue drops whatever value the activity has of the code.
    for (const Activity* a : activities_)
        if (hasCodeValue(a->getId(), code, value))
            removeCodeValue(a->getId(), code);
    return result;
}

ActivityManager::CodeValueLists ActivityManager::setActivityCodeValues(const CodeValueLists& lists)
{
    CodeValueLists before;
    for (const CodePtr& code : activityCodes_) {
        const auto found = lists.find(code->getName());
        if (found == lists.end())
            continue;
        before.emplace(code->getName(), code->getValues());
        code->setValues(found->second);
    }
    return before;
}

CodeValueList ActivityManager::codeValues(const wxString& code) const
{
    if (const CodePtr listed = getActivityCode(code))
        return listed->getValues();
    LOG(ERROR) << "Code \"" << qrv::toUtf8(code) << "\" not found while trying to retrieve values";
    return {};
}

void ActivityManager::listActivityCodeNames(std::vector<wxString>& names) const
{
    for (const CodePtr& code : activityCodes_)
        names.push_back(code->getName());
}

void ActivityManager::listActivityCodes(std::vector<wxString>& names, CodeValueLists& lists) const
{
    listActivityCodeNames(names);
    collectCodeValues(lists);
}

void ActivityManager::collectCodeValues(CodeValueLists& lists) const
{
    // Appends to what the caller passes in. A code without values gets no entry, so its name shows
    // up only through listActivityCodeNames.
    for (const CodePtr& code : activityCodes_)
        for (const wxString& value : code->values())
            lists[code->getName()].push_back(value);
}

CodeRenames ActivityManager::renameActivityCodes(const CodeRenames& renames)
{
    CodeRenames reverse;
    for (const CodePtr& code : activityCodes_) {
        const auto found = renames.find(code->getName());
        if (found == renames.end())
            continue;
        // Filled before setName, while the code still has its old name: Phase to Stage is stored
        // as Stage to Phase.
        reverse[found->second] = code->getName();
        code->setName(found->second);
    }
    if (reverse.empty())
        return reverse;

    // Every value is taken out under its old name before any is stored
    // under a new one, so that a swap of two names exchanges the values.
    for (const Activity* a : activities_) {
        const wxString& id = a->getId();
        CodeValues moved;
        // Walking the reverse map limits the move to codes that were found and renamed. With Phase
        // and Area swapped, an activity with Phase Design and Area North collects Area Design and
        // Phase North, and both old entries are gone before setCodeValues runs.
        for (const auto& [newName, oldName] : reverse) {
            const auto values = codeAssignments_.find(id);
            if (values == codeAssignments_.end())
                break;
            const auto value = values->second.find(oldName);
            if (value == values->second.end())
                continue;
            moved[newName] = value->second;
            removeCodeValue(id, oldName);
        }
        setCodeValues(id, moved);
    }
    return reverse;
}

CodeRenames ActivityManager::renameCodeValues(const wxString& code, const CodeRenames& renames)
{
    CodeRenames reverse;
    // The list has to change before the activities do. With Design renamed to Draft, storing Draft
    // on an activity first would make setCodeValue append it to the list, and renaming Design
    // afterwards would leave Draft there twice.
    if (const CodePtr listed = getActivityCode(code))
        reverse = listed->renameValues(renames);
    // Runs for an unlisted code too, in which case activities can change though the answer is
    // empty.
    for (const Activity* a : activities_) {
        const auto values = codeAssignments_.find(a->getId());
        if (values == codeAssignments_.end())
            continue;
        const auto value = values->second.find(code);
        if (value == values->second.end())
            continue;
        const auto renamed = renames.find(value->second);
        if (renamed != renames.end())
            setCodeValue(a->getId(), code, renamed->second);
    }
    return reverse;
}

// --- One activity's values ---------------------------------------------------------

bool ActivityManager::setCodeValue(const wxString& id, const wxString& code, const wxString& value)
{
    // The old value must leave the index while codeAssignments_ still tells which pair it was
    // under; overwriting alone would leave the identifier among the carriers of the old value.
    // Since this erases the stored text, value must not be a reference to the entry being
    // replaced.
    removeCodeValue(id, code);
    // Tells only whether the code's list grew. The value is stored below in either case, also for
    // a code that is not listed and for noneCodeValue, which addValue refuses.
    const bool added = addActivityCodeValue(code, value);
    codeAssignments_[id][code] = value;
    codeValueIndex_[CodeValuePair(code, value)].insert(id);
    return added;
}

ActivityManager::CodeValues ActivityManager::setCodeValues(const wxString& id,
                                                           const CodeValues& values)
{
    CodeValues added;
    for (const auto& [code, value] : values)
        if (setCodeValue(id, code, value))
            added.emplace(code, value);
    return added;
}

bool ActivityManager::setCodeValueIfKnown(const wxString& id, const wxString& code,
                                          const wxString& value)
{
    // Unlike setCodeValue this stores nothing for an unknown code or activity, and true means
    // stored, whether or not the code's list grew.
    if (!hasActivityCode(code) || !hasActivity(id))
        return false;
    setCodeValue(id, code, value);
    return true;
}

ActivityManager::CodeValues ActivityManager::assignCodeValues(const wxString& id,
                                                              const CodeValues& values)
{
    CodeValues added;
    for (const CodePtr& code : activityCodes_) {
        const auto found = values.find(code->getName());
        // The lists are extended here to learn which values are new; setCodeValues below finds
        // them listed already, so its own answer would leave them out. It stores every given
        // value, including those of codes that are not in the list.
        if (found != values.end() && code->addValue(found->second))
            added.emplace(found->first, found->second);
    }
    setCodeValues(id, values);
    return added;
}

void ActivityManager::removeCodeValue(const wxString& id, const wxString& code)
{
    const auto values = codeAssignments_.find(id);
    if (values == codeAssignments_.end())
        return;
    const auto value = values->second.find(code);
    if (value == values->second.end())
        return;
    const auto carriers = codeValueIndex_.find(CodeValuePair(code, value->second));
    if (carriers != codeValueIndex_.end()) {
        carriers->second.erase(id);
        if (carriers->second.empty())
            codeValueIndex_.erase(carriers);
    }
    values->second.erase(value);
}

void ActivityManager::clearCodeValues(const wxString& id)
{
    const auto values = codeAssignments_.find(id);
    if (values == codeAssignments_.end())
        return;
    // The names are copied first because removeCodeValue erases from the very map that would be
    // walked.
    std::vector<wxString> codes;
    for (const auto& entry : values->second)
        codes.push_back(entry.first);
    for (const wxString& code : codes)
        removeCodeValue(id, code);
}

void ActivityManager::forgetCodeValues(const wxString& id)
{
    // Clearing first takes the identifier out of the index; erasing its map alone would leave it
    // listed as a carrier.
    clearCodeValues(id);
    codeAssignments_.erase(id);
}

void ActivityManager::moveCodeValues(const wxString& from, const wxString& to)
{
    // Without this, forgetCodeValues(to) would delete the values that are to be moved.
    if (from == to)
        return;
    // Values stored for an identifier that no activity held are not the
    // renamed activity's.
    forgetCodeValues(to);
    const auto found = codeAssignments_.find(from);
    if (found == codeAssignments_.end())
        return;
    CodeValues values = std::move(found->second);
    codeAssignments_.erase(found);
    // Not through setCodeValue: a new identifier must not add values to
    // the codes' lists.
    for (const auto& [code, value] : values) {
        // Renaming A100 to B100 with Phase Design turns the carriers of that pair from A100 and
        // C200 into B100 and C200. The set is filled again at once, so no empty set stays in the
        // index.
        ActivityIdSet& carriers = codeValueIndex_[CodeValuePair(code, value)];
        carriers.erase(from);
        carriers.insert(to);
    }
    codeAssignments_.emplace(to, std::move(values));
}

bool ActivityManager::hasCodeValue(const wxString& id, const wxString& code) const
{
    const auto values = codeAssignments_.find(id);
    return values != codeAssignments_.end() && values->second.count(code) != 0;
}

bool ActivityManager::hasCodeValue(const wxString& id, const wxString& code,
                                   const wxString& value) const
{
    const auto values = codeAssignments_.find(id);
    if (values == codeAssignments_.end())
        return false;
    const auto found = values->second.find(code);
    return found != values->second.end() && found->second == value;
}

wxString ActivityManager::codeValueOf(const wxString& id, const wxString& code) const
{
    // The reserved text covers both an activity without a map and a map without the code. A stored
    // noneCodeValue comes back as it is, so the two cases stay apart.
    const auto values = codeAssignments_.find(id);
    if (values == codeAssignments_.end())
        return unassignedCodeValue;
    const auto found = values->second.find(code);
    return found == values->second.end() ? unassignedCodeValue : found->second;
}

wxString ActivityManager::codeValueOf(const Activity* activity, const wxString& code) const
{
    return activity ? codeValueOf(activity->getId(), code) : unassignedCodeValue;
}

ActivityManager::CodeValues ActivityManager::codeValuesOf(const wxString& id) const
{
    const auto values = codeAssignments_.find(id);
    return values == codeAssignments_.end() ? CodeValues() : values->second;
}

ActivityManager::CodeValues ActivityManager::codeValuesOf(const Activity* activity) const
{
    return activity ? codeValuesOf(activity->getId()) : CodeValues();
}

ActivityManager::CodeValues ActivityManager::codeValuesOf(const wxString& id,
                                                          const std::set<wxString>& codes) const
{
    CodeValues values = codeValuesOf(id);
    for (auto it = values.begin(); it != values.end();)
        it = codes.count(it->first) ? std::next(it) : values.erase(it);
    return values;
}

std::map<wxString, ActivityManager::CodeValues> ActivityManager::codeValuesOfActivities(
    const std::vector<const Activity*>& activities) const
{
    std::map<wxString, CodeValues> result;
    for (const Activity* a : activities) {
        if (!a)
            continue;
        const auto values = codeAssignments_.find(a->getId());
        if (values != codeAssignments_.end())
            result.emplace(a->getId(), values->second);
    }
    return result;
}

std::vector<ActivityManager::CodeValuePair> ActivityManager::codeValuesInOrder(
    const wxString& id, const std::vector<ActivityCodeRef>& codes, bool stopAtNone) const
{
    std::vector<CodeValuePair> pairs;
    const auto held = codeAssignments_.find(id);
    const CodeValues* values = held == codeAssignments_.end() ? nullptr : &held->second;
    for (const ActivityCodeRef& ref : codes) {
        // The name ties the reference to the stored values, so the look-up works with the cached
        // name too once the code object is gone.
        const wxString name = ref.name();
        const auto found = values ? values->find(name) : CodeValues::const_iterator();
        if (!values || found == values->end()) {
            pairs.emplace_back(name, unassignedCodeValue);
            continue;
        }
        pairs.emplace_back(name, found->second);
        // The pair with noneCodeValue is kept and ends the list: for Phase, Area and Crew with
        // Phase at Design and Area at noneCodeValue, two pairs come back. An unassigned level does
        // not end it, as the branch above continues past this test.
        if (stopAtNone && found->second == noneCodeValue)
            break;
    }
    return pairs;
}

std::vector<const Activity*> ActivityManager::activitiesOfIds(const ActivityIdSet& ids) const
{
    std::vector<const Activity*> found;
    found.reserve(ids.size());
    // The result follows the order of the identifiers in the set. setCodeValue does not check that
    // an activity exists, so the index can hold identifiers that activities_ does not; they are
    // logged and skipped.
    for (const wxString& id : ids) {
        const Activity* held = activities_.find(id);
        if (!held) {
            LOG(ERROR) << "Invalid activity '" << qrv::toUtf8(id)
                       << "' while looking up matching coded activities.";
            continue;
        }
        found.push_back(held);
    }
    return found;
}

std::vector<const Activity*> ActivityManager::activitiesWithCodeValue(
    const CodeValuePair& pair) const
{
    const auto carriers = codeValueIndex_.find(pair);
    return carriers == codeValueIndex_.end() ? std::vector<const Activity*>()
                                             : activitiesOfIds(carriers->second);
}

ActivityManager::ActivityIdSet ActivityManager::matchingIds(const CodeValuePair& pair,
                                                            const ActivityIdSet* within) const
{
    const auto carriers = codeValueIndex_.find(pair);
    if (pair.second != unassignedCodeValue) {
        if (carriers == codeValueIndex_.end())
            return {};
        if (!within)
            return carriers->second;
        // set_intersection needs both sets sorted by the same order, which their common type
        // gives. The results come in ascending order, so the end is the right insertion hint.
        ActivityIdSet both;
        std::set_intersection(within->begin(), within->end(), carriers->second.begin(),
                              carriers->second.end(), std::inserter(both, both.end()));
        return both;
    }
    // The heading of the activities without a value of the code (and of
    // any that carry the text itself).
    ActivityIdSet all;
    // The index has no pair for a missing value, so the activities must be walked when no narrower
    // set is given.
    if (!within)
        for (const Activity* a : activities_)
            all.insert(a->getId());
    ActivityIdSet kept;
    // With A1 at Phase Design, A2 without Phase and A3 carrying the unassigned text, A2 passes the
    // first test and A3 the second, while A1 is dropped.
    for (const wxString& id : within ? *within : all)
        if (!hasCodeValue(id, pair.first) ||
            (carriers != codeValueIndex_.end() && carriers->second.count(id)))
            kept.insert(id);
    return kept;
}

std::vector<const Activity*> ActivityManager::activitiesMatchingCodes(
    const std::vector<CodeValuePair>& path) const
{
    if (path.empty())
        return {};
    // The first pair is matched against the whole schedule and each further one only narrows that
    // set, so what remains satisfies the full path. Once the set is empty no later pair could add
    // to it.
    ActivityIdSet ids = matchingIds(path.front(), nullptr);
    for (std::size_t k = 1; k < path.size() && !ids.empty(); ++k)
        ids = matchingIds(path[k], &ids);
    return activitiesOfIds(ids);
}
