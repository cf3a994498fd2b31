/*
 * Compares two activity managers value by value, reporting each difference as a line of text, and
 * separately checks that two managers hold no object in common. The compare functions take the
 * expected side first and append to one Differences collector, which managerDifferences creates,
 * hands to them in turn and empties at the end. Objects are paired across managers by identifier,
 * name or list position, since equal managers may hold distinct objects. The sharing check works
 * the other way round and looks at addresses alone. Nothing is recalculated before a comparison,
 * so both managers have to be in the state the test wants compared.
 */
#include "managercompare.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <unordered_set>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/text.h"
#include "calendar/calendar.h"
#include "model/activitymanager.h"

namespace qvtest {

namespace {

using CalendarPtr = ActivityManager::CalendarPtr;

// Keeps the lines in the order the checks run. Equal values leave no line, so an empty list means
// that no check found a difference.
class Differences {
public:
    // Both values must deduce the same T, so a caller that sets a literal against a std::string
    // wraps the literal in one first.
    template <typename T>
    void check(const std::string& where, const std::string& what, const T& expected,
               const T& actual)
    {
        if (expected == actual)
            return;
        // For the activity A with id number 1 expected and 2 found, the line reads "activity A: id
        // number 1 vs 2".
        std::ostringstream line;
        line << where << ": " << what << " " << text(expected) << " vs " << text(actual);
        lines_.push_back(line.str());
    }
    void note(const std::string& line) { lines_.push_back(line); }
    // Moves the lines out to the caller, so it belongs after the last check.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    // Any streamable type goes through this template. The plain overloads below win for wxString
    // and bool, so text is written as UTF-8 and flags read true or false instead of 1 or 0.
    template <typename T>
    static std::string text(const T& value)
    {
        std::ostringstream os;
        os << value;
        return os.str();
    }
    static std::string text(const wxString& value) { return qrv::toUtf8(value); }
    static std::string text(bool value) { return value ? "true" : "false"; }

    std::vector<std::string> lines_;
};

std::string utf8(const wxString& s)
{
    return qrv::toUtf8(s);
}

// Keeps the manager's own listing order, which compareActivities checks position by position.
std::vector<const Activity*> listOf(const ActivityManager& m)
{
    std::vector<const Activity*> all;
    m.listActivities(all);
    return all;
}

// Where a calendar sits in its manager: its place in the list, "default"
// for an unlisted default, "none" for an empty handle.
std::string placeOf(const ActivityManager& m, const CalendarPtr& c)
{
    if (!c)
        return "none";
    // The list is searched before the default is tested, so a default that is also listed gives
    // its place, such as "#0".
    const auto& list = m.calendars();
    const auto found = std::find(list.begin(), list.end(), c);
    if (found != list.end())
        return "#" + std::to_string(found - list.begin());
    if (c == m.getDefaultCalendar())
        return "default";
    // A calendar that is neither listed nor the default has no place to give, so its name stands
    // in for one. Two such calendars with the same name give the same text even if their rules
    // differ.
    return "unlisted " + c->getName();
}

// Rules are compared pairwise in stored order, so the same rules in another order count as
// different. The size check comes first because the loop indexes both lists by the length of the
// first.
bool sameRules(const schedule::Calendar& a, const schedule::Calendar& b)
{
    if (a.rules().size() != b.rules().size())
        return false;
    for (std::size_t i = 0; i < a.rules().size(); ++i)
        if (!a.rules()[i]->equals(*b.rules()[i]))
            return false;
    return true;
}

void compareCalendar(Differences& d, const std::string& where, const CalendarPtr& e,
                     const CalendarPtr& a)
{
    // With an empty handle on either side nothing may be dereferenced. Two empty handles agree and
    // add no line; one empty handle adds a "present" line with true against false.
    if (!e || !a) {
        d.check(where, "present", bool(e), bool(a));
        return;
    }
    d.check(where, "name", e->getName(), a->getName());
    if (!sameRules(*e, *a))
        d.note(where + ": non-work rules differ");
}

// Pairs relationships by position, so the same links stored in another order are reported as
// differences.
void compareRelationships(Differences& d, const std::string& where,
                          const std::vector<Relationship>& e, const std::vector<Relationship>& a)
{
    d.check(where, "count", e.size(), a.size());
    // Only the positions both lists have are walked. With 3 relationships against 2, #0 and #1 are
    // compared and the third shows only through the count line.
    for (std::size_t i = 0; i < std::min(e.size(), a.size()); ++i) {
        const std::string at = where + " #" + std::to_string(i);
        // The ends are compared by identifier because each manager may have its own activity
        // objects; a null end gets a fixed text instead of being read.
        const auto idOf = [](const Activity* x) { return x ? x->getId() : wxString("(null)"); };
        d.check(at, "predecessor", idOf(e[i].getPredecessor()), idOf(a[i].getPredecessor()));
        d.check(at, "successor", idOf(e[i].getSuccessor()), idOf(a[i].getSuccessor()));
        d.check(at, "type", int(e[i].getType()), int(a[i].getType()));
        d.check(at, "lag", e[i].getLag(), a[i].getLag());
    }
}

// Expects two activities with the same identifier, which labels the lines. Entered values and
// calculated ones are checked alike, so equal input with differing dates, floats or flags still
// counts as a difference.
void compareActivity(Differences& d, const Activity& e, const Activity& a)
{
    const std::string w = "activity " + utf8(e.getId());
    d.check(w, "id prefix", e.getIdPrefix(), a.getIdPrefix());
    d.check(w, "id number", e.getIdNumber(), a.getIdNumber());
    d.check(w, "base unit", e.getBaseUnit(), a.getBaseUnit());
    d.check(w, "description", e.getDescription(), a.getDescription());
    d.check(w, "notes", e.getNotes(), a.getNotes());
    d.check(w, "type", int(e.getType()), int(a.getType()));
    d.check(w, "constraint type", int(e.getConstraint().type), int(a.getConstraint().type));
    d.check(w, "constraint date", e.getConstraint().datetime, a.getConstraint().datetime);
    d.check(w, "cost account", e.getCostAccount(), a.getCostAccount());
    d.check(w, "total cost", e.totalCost(), a.totalCost());
    d.check(w, "billed", e.billed(), a.billed());
    d.check(w, "billed explicit", e.isBilledExplicit(), a.isBilledExplicit());
    d.check(w, "creation time", e.getCreationTime(), a.getCreationTime());
    d.check(w, "longest path", e.isOnLongestPath(), a.isOnLongestPath());
    d.check(w, "forward hit", e.isForwardHit(), a.isForwardHit());
    d.check(w, "backward visited", e.isBackwardVisited(), a.isBackwardVisited());
    d.check(w, "duration", e.duration(), a.duration());
    d.check(w, "at completion", e.atCompletionDuration(), a.atCompletionDuration());
    d.check(w, "remaining", e.remainingDuration(), a.remainingDuration());
    d.check(w, "free float", e.freeFloat(), a.freeFloat());
    d.check(w, "total float", e.totalFloat(), a.totalFloat());
    d.check(w, "current start", e.currentStart(), a.currentStart());
    // These are last moments, not exclusive finishes: work that finishes on Saturday at 00:00 has
    // its last moment one microsecond earlier.
    d.check(w, "current last", e.currentLast(), a.currentLast());
    d.check(w, "actual start", e.actualStart(), a.actualStart());
    d.check(w, "actual last", e.actualLast(), a.actualLast());
    d.check(w, "early start", e.earlyStart(), a.earlyStart());
    d.check(w, "early last", e.earlyLast(), a.earlyLast());
    d.check(w, "late start", e.lateStart(), a.lateStart());
    d.check(w, "late last", e.lateLast(), a.lateLast());
    // A link appears in the lists of both its activities. Checking both directions finds one that
    // is present at one end and absent at the other.
    compareRelationships(d, w + " predecessors", e.predecessors(), a.predecessors());
    compareRelationships(d, w + " successors", e.successors(), a.successors());
}

// Works in two passes: the listing order by position, then the content by identifier. If A, B
// became B, A, the first pass gives two lines while the second still compares A with A and B with
// B.
void compareActivities(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    const auto expected = listOf(e), actual = listOf(a);
    d.check("manager", "activity count", expected.size(), actual.size());
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        d.check("listing #" + std::to_string(i), "id", expected[i]->getId(), actual[i]->getId());
    // Only the expected activities are walked. One that the actual manager alone holds shows up in
    // the count, or in a listing line when the counts agree.
    for (const Activity* x : expected) {
        // This test has to come before the lookup below, whose result is dereferenced at once.
        if (!a.hasActivity(x->getId())) {
            d.note("activity " + utf8(x->getId()) + " missing");
            continue;
        }
        compareActivity(d, *x, *a.findActivity(x->getId()));
    }
}

void compareCalendars(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    d.check("calendars", "count", e.calendars().size(), a.calendars().size());
    for (std::size_t i = 0; i < std::min(e.calendars().size(), a.calendars().size()); ++i)
        compareCalendar(d, "calendar #" + std::to_string(i), e.calendars()[i], a.calendars()[i]);

    d.check("default calendar", "place", placeOf(e, e.getDefaultCalendar()),
            placeOf(a, a.getDefaultCalendar()));
    // The place says where the default sits, not what it contains, and the loop above does not
    // reach an unlisted default. Its name and rules are therefore compared here.
    if (e.getDefaultCalendar() || a.getDefaultCalendar())
        compareCalendar(d, "default calendar", e.getDefaultCalendar(), a.getDefaultCalendar());

    for (const Activity* x : listOf(e)) {
        // Activities missing from the actual manager are reported by compareActivities, so they
        // are passed over here.
        if (!a.hasActivity(x->getId()))
            continue;
        const std::string w = "activity " + utf8(x->getId());
        const CalendarPtr ec = e.calendarOf(x), ac = a.calendarOf(a.findActivity(x->getId()));
        d.check(w, "calendar", placeOf(e, ec), placeOf(a, ac));
        // The same place does not prove the same content, so name and rules are compared as well.
        // A listed calendar that differs is thus reported again for each activity on it.
        compareCalendar(d, w + " calendar", ec, ac);
    }

    // Use counts by the place of their calendar, zero entries included.
    const auto counts = [](const ActivityManager& m) {
        // The counts are keyed by calendar handles, which mean nothing in the other manager. They
        // are turned into pairs of place and count and sorted, so that both sides can be compared
        // as whole lists.
        std::vector<std::pair<std::string, unsigned>> out;
        for (const auto& [calendar, uses] : m.calendarUseCounts())
            out.emplace_back(placeOf(m, calendar), uses);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto ec = counts(e), ac = counts(a);
    // Both lists go on one line, because moving one activity to another calendar changes two
    // entries: "#0=3 #1=1 vs #0=2 #1=2".
    if (ec != ac) {
        std::ostringstream line;
        line << "calendar use counts:";
        for (const auto& [place, uses] : ec)
            line << " " << place << "=" << uses;
        line << " vs";
        for (const auto& [place, uses] : ac)
            line << " " << place << "=" << uses;
        d.note(line.str());
    }
}

// Codes by their place in the list; assignments and the value index as
// they are stored (entries never stay empty, so equal meaning is equal
// content).
void compareActivityCodes(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    const auto& ec = e.activityCodes();
    const auto& ac = a.activityCodes();
    d.check("activity codes", "count", ec.size(), ac.size());
    for (std::size_t i = 0; i < std::min(ec.size(), ac.size()); ++i) {
        const std::string w = "activity code #" + std::to_string(i);
        d.check(w, "name", ec[i]->getName(), ac[i]->getName());
        // The brackets keep neighbouring values apart: "[a][b]" and "[ab]" differ, where plain
        // joining would make them equal. The order of the values counts too.
        const auto joined = [](const ActivityCode& c) {
            std::string out;
            for (const wxString& v : c.values())
                out += "[" + utf8(v) + "]";
            return out;
        };
        d.check(w + " " + utf8(ec[i]->getName()), "values", joined(*ec[i]), joined(*ac[i]));
    }

    const auto assignments = [](const ActivityManager& m) {
        // Keyed by UTF-8 identifier, so an activity has one entry holding all its code and value
        // pairs, and the two managers can be matched by key.
        std::map<std::string, std::string> out;
        for (const auto& [id, values] : m.codeAssignments()) {
            // An activity whose values were all removed carries none.
            if (values.empty())
                continue;
            std::string line;
            for (const auto& [code, value] : values)
                line += "[" + utf8(code) + "=" + utf8(value) + "]";
            out[utf8(id)] = line;
        }
        return out;
    };
    const auto ea = assignments(e), aa = assignments(a);
    for (const auto& [id, line] : ea) {
        const auto found = aa.find(id);
        d.check("activity " + id, "code values", line, found == aa.end() ? "none" : found->second);
    }
    // The loop above covers every expected identifier. This one adds only those the actual side
    // alone has, so no identifier is reported twice.
    for (const auto& [id, line] : aa)
        if (!ea.count(id))
            d.check("activity " + id, "code values", std::string("none"), line);

    // The index runs the other way from the assignments, from a code and value to activity
    // identifiers, and is checked on its own because the two could disagree. Unlike above, an
    // entry without identifiers is kept here, so it would differ from an absent one: empty text
    // against "none".
    const auto index = [](const ActivityManager& m) {
        std::map<std::string, std::string> out;
        for (const auto& [pair, ids] : m.codeValueIndex()) {
            std::string line;
            for (const wxString& id : ids)
                line += "[" + utf8(id) + "]";
            out[utf8(pair.first) + "=" + utf8(pair.second)] = line;
        }
        return out;
    };
    const auto ei = index(e), ai = index(a);
    for (const auto& [pair, line] : ei) {
        const auto found = ai.find(pair);
        d.check("code value " + pair, "carriers", line, found == ai.end() ? "none" : found->second);
    }
    for (const auto& [pair, line] : ai)
        if (!ei.count(pair))
            d.check("code value " + pair, "carriers", std::string("none"), line);
}

// Gives a key such as "A/Crane". A null activity or resource gets a fixed text, so the assignment
// still has a key and nothing null is read.
std::string assignmentKey(const ResourceAssignment& a)
{
    return (a.activity ? utf8(a.activity->getId()) : "(null)") + "/" +
           (a.resource ? utf8(a.resource->getName()) : "(none)");
}

// Resources by name, assignments by activity identifier and resource name.
void compareResources(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    const ResourceLibrary& el = e.resourceLibrary();
    const ResourceLibrary& al = a.resourceLibrary();
    d.check("resources", "count", el.resources().size(), al.resources().size());
    // Only the expected names are walked. A resource that the actual library alone has shows up in
    // the count or, when the counts agree, through the expected one missing in its stead.
    for (const auto& [name, r] : el.resources()) {
        const std::string w = "resource " + utf8(name);
        const auto other = al.findResource(name);
        if (!other) {
            d.note(w + " missing");
            continue;
        }
        d.check(w, "type", int(r->type), int(other->type));
        d.check(w, "units label", r->getUnitsLabel(), other->getUnitsLabel());
        d.check(w, "maximum", r->maximum, other->maximum);
        d.check(w, "monetary base", r->monetaryBase, other->monetaryBase);
        d.check(w, "units per base", r->unitsPerBase, other->unitsPerBase);
        d.check(w, "monetary rate", r->monetaryRate, other->monetaryRate);
        d.check(w, "cost per use", r->monetaryCostPerUse, other->monetaryCostPerUse);
    }

    const auto byKey = [](const ResourceLibrary& lib) {
        // emplace keeps the first assignment under a key, so of several with the same activity and
        // resource only that one is compared field by field; the count below is taken from the
        // full lists. The pointers refer into the library's own list, which must not change while
        // the map is in use.
        std::map<std::string, const ResourceAssignment*> out;
        for (const ResourceAssignment& x : lib.assignments())
            out.emplace(assignmentKey(x), &x);
        return out;
    };
    const auto ea = byKey(el), aa = byKey(al);
    d.check("assignments", "count", el.assignments().size(), al.assignments().size());
    for (const auto& [key, x] : ea) {
        const std::string w = "assignment " + key;
        const auto found = aa.find(key);
        if (found == aa.end()) {
            d.note(w + " missing");
            continue;
        }
        const ResourceAssignment& y = *found->second;
        d.check(w, "fixed type", int(x->fixedType), int(y.fixedType));
        d.check(w, "allocation", x->allocation, y.allocation);
        d.check(w, "accrue at", int(x->accrueAt), int(y.accrueAt));
        // Matching keys only prove matching names. These two checks are on addresses: an
        // assignment that still pointed to the activity or resource of another manager would pass
        // the field checks above and be caught here.
        if (y.activity && a.findActivityIterator(y.activity) == a.activitiesEnd())
            d.note(w + ": activity not held by its manager");
        if (y.resource && al.findResource(y.resource->getName()) != y.resource)
            d.note(w + ": resource not the library's");
    }
    for (const auto& [key, y] : aa)
        if (!ea.count(key))
            d.note("assignment " + key + " unexpected");
}

// Gives "[3,7]" for two identifiers and "[]" for none. The order is kept, so children in another
// order count as a difference.
std::string idsText(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return "[" + out + "]";
}

// In list order, with both counters.
void compareCostAccounts(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    d.check("cost accounts", "next id", e.nextAccountId(), a.nextAccountId());
    d.check("cost accounts", "default", e.defaultAccountId(), a.defaultAccountId());
    std::vector<TreeAccount> el, al;
    e.listCostAccounts(el);
    a.listCostAccounts(al);
    d.check("cost accounts", "count", el.size(), al.size());
    for (std::size_t i = 0; i < std::min(el.size(), al.size()); ++i) {
        const std::string w = "cost account #" + std::to_string(i);
        // Identifiers are compared as numbers and not mapped between the managers, because parent
        // and children refer to accounts by them. A manager that had renumbered its accounts would
        // differ here.
        d.check(w, "id", el[i].id, al[i].id);
        d.check(w, "description", el[i].description, al[i].description);
        d.check(w, "budget", el[i].budget, al[i].budget);
        d.check(w, "billed", el[i].billed, al[i].billed);
        d.check(w, "parent", el[i].parentId, al[i].parentId);
        d.check(w, "children", idsText(el[i].children), idsText(al[i].children));
    }
}

// Checker findings by kind, as identifier sequences; explanations by kind
// and activity identifier.
void compareChecker(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    d.check("checker", "percent critical", e.percentCritical(), a.percentCritical());
    // Kinds are walked from 1 to kFindingKinds inclusive and cast straight to the enumeration, so
    // its values have to stay consecutive from 1.
    for (int k = 1; k <= kFindingKinds; ++k) {
        const auto kind = static_cast<ExplanationType>(k);
        const std::string w = "checker " + utf8(explanationTypeName(kind));
        // Never read through a pointer the manager does not hold.
        const auto idOf = [](const ActivityManager& m, const Activity* x) {
            const bool held = m.findActivityIterator(x) != m.activitiesEnd();
            return held ? utf8(x->getId()) : std::string("(not held)");
        };
        const auto ids = [kind, &idOf](const ActivityManager& m) {
            std::string out;
            for (const Activity* x : m.findings(kind))
                out += "[" + idOf(m, x) + "]";
            return out;
        };
        d.check(w, "findings", ids(e), ids(a));
        const auto byId = [kind, &idOf](const ActivityManager& m) {
            std::map<std::string, std::string> out;
            for (const auto& [x, explanation] : m.explanations(kind)) {
                // Explanations are keyed by activity pointer, so they are keyed again by
                // identifier to be matched across managers. The assignment below replaces any
                // earlier text: several pointers that are not held share one key, and the last of
                // them stays.
                std::string& line = out[idOf(m, x)];
                line = utf8(explanationTypeName(explanation.type)) + ": ";
                line += utf8(explanation.text) + (explanation.used ? " (used)" : "");
            }
            return out;
        };
        const auto ee = byId(e), ae = byId(a);
        for (const auto& [id, line] : ee) {
            const auto found = ae.find(id);
            d.check(w + " explanation of " + id, "is", line,
                    found == ae.end() ? std::string("none") : found->second);
        }
        for (const auto& [id, line] : ae)
            if (!ee.count(id))
                d.check(w + " explanation of " + id, "is", std::string("none"), line);
    }
}

// These values belong to the manager as a whole and need no pairing. They are checked first, so
// differences in the overall dates head the report.
void compareScheduleState(Differences& d, const ActivityManager& e, const ActivityManager& a)
{
    d.check("manager", "base unit", e.baseUnit(), a.baseUnit());
    d.check("manager", "stored project start", e.storedProjectStart(), a.storedProjectStart());
    d.check("manager", "project start", e.projectStart(), a.projectStart());
    d.check("manager", "project finish", e.projectFinish(), a.projectFinish());
    d.check("manager", "status on master", e.isStatusOnMaster(), a.isStatusOnMaster());
    d.check("manager", "retained logic", e.isRetainedLogic(), a.isRetainedLogic());
    d.check("manager", "earliest early start", e.earliestEarlyStart(), a.earliestEarlyStart());
    d.check("manager", "latest early finish", e.latestEarlyFinish(), a.latestEarlyFinish());
    d.check("manager", "earliest late start", e.earliestLateStart(), a.earliestLateStart());
    d.check("manager", "latest late finish", e.latestLateFinish(), a.latestLateFinish());
    d.check("manager", "scheduled count", e.scheduledCount(), a.scheduledCount());
}

}  // namespace

// The order of the calls only sets the order of the lines. The arguments are not interchangeable:
// some checks, such as whether an assignment's activity is held by its manager, are made on the
// actual side only.
std::vector<std::string> managerDifferences(const ActivityManager& expected,
                                            const ActivityManager& actual)
{
    Differences d;
    compareScheduleState(d, expected, actual);
    compareActivities(d, expected, actual);
    compareCalendars(d, expected, actual);
    compareActivityCodes(d, expected, actual);
    compareResources(d, expected, actual);
    compareCostAccounts(d, expected, actual);
    compareChecker(d, expected, actual);
    return d.take();
}

::testing::AssertionResult sameManager(const ActivityManager& expected,
                                       const ActivityManager& actual)
{
    // All differences go into one failure message, so a single failed assertion shows the whole
    // list instead of stopping at the first.
    const std::vector<std::string> differences = managerDifferences(expected, actual);
    if (differences.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& line : differences)
        failure << line << "\n";
    return failure;
}

::testing::AssertionResult sharesNothing(const ActivityManager& a, const ActivityManager& b)
{
    // Addresses are kept without their type, so activities, calendars, codes and resources share
    // one set. The set is filled from the first manager before the second is looked at.
    std::unordered_set<const void*> objects;
    // One walk serves both managers, with the visitor deciding whether an address is stored or
    // looked up. A kind of object that is not visited here goes unnoticed by the check, so a new
    // one has to be added to this walk.
    const auto collect = [](const ActivityManager& m, auto&& visit) {
        for (const Activity* x : listOf(m)) {
            visit(x);
            for (const auto* list : {&x->predecessors(), &x->successors()})
                for (const Relationship& r : *list) {
                    // The ends of a link are visited as well as the listed activities: a copy
                    // could list activities of its own while its links still pointed to those of
                    // the source.
                    visit(r.getPredecessor());
                    visit(r.getSuccessor());
                }
        }
        for (const CalendarPtr& c : m.calendars())
            visit(c.get());
        // The default and the calendars with use counts need not be in the list, so they are
        // visited separately.
        visit(m.getDefaultCalendar().get());
        for (const auto& entry : m.calendarUseCounts())
            visit(entry.first.get());
        for (const auto& code : m.activityCodes())
            visit(code.get());
        for (const auto& entry : m.resourceLibrary().resources())
            visit(entry.second.get());
        for (const ResourceAssignment& r : m.resourceLibrary().assignments()) {
            visit(r.activity);
            visit(r.resource.get());
        }
        for (int k = 1; k <= kFindingKinds; ++k) {
            // Findings and explanations may hold pointers to activities that are no longer listed.
            // Here the addresses are only compared, never read through.
            for (const Activity* x : m.findings(static_cast<ExplanationType>(k)))
                visit(x);
            for (const auto& entry : m.explanations(static_cast<ExplanationType>(k)))
                visit(entry.first);
        }
    };
    collect(a, [&objects](const void* p) {
        // Null is left out on both sides: two managers that both lack a default calendar do not
        // share anything by that.
        if (p)
            objects.insert(p);
    });
    std::vector<const void*> shared;
    collect(b, [&](const void* p) {
        // An object reached along several paths is added once for each, so the number reported can
        // be higher than that of distinct objects.
        if (p && objects.count(p))
            shared.push_back(p);
    });
    if (shared.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shared.size() << " objects are held by both managers";
}

// Gives every listed activity whose constraint has no date the given day at 00:00 and keeps the
// constraint's type. Constraints that already have a date are not touched.
void dateUndatedConstraints(ActivityManager& manager, boost::gregorian::date day)
{
    std::vector<const Activity*> all;
    manager.listActivities(all);
    for (const Activity* listed : all) {
        // The listing hands out const pointers, so each activity is looked up again by identifier
        // to get one that can be changed.
        Activity* a = manager.findActivity(listed->getId());
        if (a && a->getConstraint().datetime.is_not_a_date_time())
            a->setConstraint(Constraint(a->getConstraint().type, boost::posix_time::ptime(day)));
    }
}

}  // namespace qvtest
