/*
 * Files resources by name and keeps their assignments in one container with three indexes: by
 * activity, by resource and by the pair of both. Adding a resource subscribes to its renames, so
 * that the name index follows them; the subscription ends when the resource leaves. Copying from
 * another library needs the resources in place first, because each assignment is then matched to a
 * resource here by name. An assignment is never edited in place: moving it to another activity
 * means taking it out and adding it again.
 */
#include "model/resourcelibrary.h"

#include <unordered_set>

#include <glog/logging.h>
#include <boost/container_hash/hash.hpp>

#include "base/text.h"
#include "model/activitymanager.h"

// Hashes the two addresses, in line with the key's equality, which also goes by identity.
std::size_t ResourceLibrary::PairHash::operator()(const PairKey::result_type& key) const
{
    std::size_t seed = std::hash<const Activity*>()(key.first);
    boost::hash_combine(seed, std::hash<const Resource*>()(key.second));
    return seed;
}

ResourceLibrary::ResourceLibrary(const ResourceLibrary& other)
{
    // The new library's signals have no slots yet, so the additions made here are heard by nobody.
    assign(other);
}

ResourceLibrary::~ResourceLibrary() = default;

ResourceLibrary::ResourcePtr ResourceLibrary::findResource(const wxString& name) const
{
    const auto found = names_.find(name);
    return found == names_.end() ? ResourcePtr() : found->second;
}

bool ResourceLibrary::addResource(const ResourcePtr& r)
{
    if (!r || names_.count(r->getName()))
        return false;
    // The slot captures this library, so it must not outlive it: the scoped connection cuts it
    // when the map entry or the library goes.
    renameConnections_[r.get()] =
        r->connectNameChanged([this](const wxString& oldName, const ResourcePtr& renamed) {
            onResourceRenamed(oldName, renamed);
        });
    // Filed before the signal, so that a slot can already find the resource by name.
    names_.emplace(r->getName(), r);
    resourceAdded(r);
    return true;
}

void ResourceLibrary::onResourceRenamed(const wxString& oldName, const ResourcePtr& r)
{
    // Not filed under the old name: the echo of a refused rename below, which
    // finds the resource back under its own name already.
    const auto filed = names_.find(oldName);
    if (filed == names_.end() || filed->second != r)
        return;
    const wxString newName = r->getName();
    if (newName == oldName)
        return;
    const auto taken = names_.find(newName);
    if (taken != names_.end()) {
        // Filing it there would drop the other resource from the library and
        // so from the next save; keep both and take the name back.
        LOG(ERROR) << "A resource named '" << qrv::toUtf8(newName) << "' exists already; resource '"
                   << qrv::toUtf8(oldName) << "' keeps its name";
        // This emits again, nested. Example: r, filed as A, was renamed to B, which another
        // resource has. Setting A back reports B as the old name; the entry under B is the other
        // resource, so the nested call returns and no entry moves.
        r->setName(oldName);
        return;
    }
    // Erase first: adding an entry may rehash the map, which would invalidate the iterator
    // `filed`.
    names_.erase(filed);
    names_.emplace(newName, r);
}

bool ResourceLibrary::removeResource(const ResourcePtr& r)
{
    if (!r)
        return false;
    const auto filed = names_.find(r->getName());
    if (filed == names_.end() || filed->second != r)
        return false;
    // Keep r alive through the signal even when the library held the last
    // reference.
    const ResourcePtr held = filed->second;
    // The caller may have passed a reference to the pointer inside this very entry, so `r` must
    // not be used after the erase; `held` takes its place.
    names_.erase(filed);
    renameConnections_.erase(held.get());
    auto& byResource = assignments_.get<ByResource>();
    const auto range = byResource.equal_range(held);
    byResource.erase(range.first, range.second);
    resourceRemoved(held);
    return true;
}

bool ResourceLibrary::addAssignment(const ResourceAssignment& a)
{
    // The pair index is unique, so a second assignment of the same activity and resource is
    // refused even when its allocation differs; the stored one is not overwritten.
    if (!assignments_.insert(a).second)
        return false;
    assignmentAdded(a);
    return true;
}

bool ResourceLibrary::removeAssignment(const ResourceAssignment& a)
{
    auto& byPair = assignments_.get<ByActivityAndResource>();
    const auto found = byPair.find(PairKey()(a));
    // The pair finds the candidate, the full comparison then confirms it. A NaN allocation fails
    // that comparison, so such an assignment cannot be removed this way.
    if (found == byPair.end() || !(*found == a))
        return false;
    return takeOut(a);
}

bool ResourceLibrary::takeOut(const ResourceAssignment& a)
{
    auto& byPair = assignments_.get<ByActivityAndResource>();
    const auto found = byPair.find(PairKey()(a));
    if (found == byPair.end())
        return false;
    // The copy is needed because the erase destroys the stored element before the signal passes it
    // on.
    const ResourceAssignment erased = *found;
    byPair.erase(found);
    assignmentRemoved(erased);
    return true;
}

std::size_t ResourceLibrary::removeAssignmentsOf(const Activity* activity)
{
    const ActivityRange range = assignmentsOfActivity(activity);
    // Copied out first, since each removal would invalidate the range being walked.
    const std::vector<ResourceAssignment> doomed(range.begin(), range.end());
    // By key rather than by equality: an assignment whose allocation is not
    // a number equals nothing, and must still go with its activity.
    std::size_t removed = 0;
    // A slot may already have removed a later entry of the list; takeOut then returns false and it
    // is not counted.
    for (const ResourceAssignment& a : doomed)
        if (takeOut(a))
            ++removed;
    return removed;
}

bool ResourceLibrary::eraseAssignment(const Activity* activity, const ResourcePtr& r)
{
    return assignments_.get<ByActivityAndResource>().erase({activity, r.get()}) != 0;
}

ResourceLibrary::ResourceRange ResourceLibrary::assignmentsOfResource(const ResourcePtr& r) const
{
    const auto range = assignments_.get<ByResource>().equal_range(r);
    return {range.first, range.second};
}

ResourceLibrary::ActivityRange ResourceLibrary::assignmentsOfActivity(
    const Activity* activity) const
{
    const auto range = assignments_.get<ByActivity>().equal_range(activity);
    return {range.first, range.second};
}

ResourceLibrary::ResourcePtr ResourceLibrary::copyOf(const ResourcePtr& r)
{
    // Units per base stay as entered (a real), not cut to a whole number.
    return std::make_shared<Resource>(*r);
}

void ResourceLibrary::copyResources(const ResourceLibrary& other)
{
    // A name already filed here makes addResource refuse the copy, and the resource filed here
    // stays.
    for (const auto& entry : other.names_)
        addResource(copyOf(entry.second));
}

bool ResourceLibrary::addCopyOf(const ResourceAssignment& a)
{
    // Matched by name, not by pointer: the assignment refers to the other library's object, which
    // must not end up in this one.
    const ResourcePtr mine = a.resource ? findResource(a.resource->getName()) : ResourcePtr();
    if (!mine) {
        // Only an assignment of a resource outside its own library gets
        // here; an assignment without a resource would fail its readers.
        LOG(ERROR) << "Assignment of a resource that is not in the library left out";
        return false;
    }
    // The result says only that the resource was found; a pair already stored here stays as it is.
    addAssignment(ResourceAssignment(a.activity, mine, a.fixedType, a.allocation, a.accrueAt));
    return true;
}

void ResourceLibrary::assign(const ResourceLibrary& other)
{
    if (&other == this)
        return;
    copyResources(other);
    for (const ResourceAssignment& a : other.assignments_)
        addCopyOf(a);
}

void ResourceLibrary::copyFrom(const ResourceLibrary& other,
                               const std::vector<const Activity*>& activities,
                               bool onlyUsedResources)
{
    // Without this check the clear below would empty the source as well.
    if (&other == this)
        return;
    const std::unordered_set<const Activity*> wanted(activities.begin(), activities.end());
    clear();
    if (!onlyUsedResources)
        copyResources(other);
    for (const ResourceAssignment& a : other.assignments_) {
        // An empty set stands for no filter, so every assignment passes.
        if (!wanted.empty() && !wanted.count(a.activity))
            continue;
        // The first assignment that uses a resource brings in its copy. When two activities use
        // "Crane", the second finds it by name and shares the same copy.
        if (onlyUsedResources && a.resource && !findResource(a.resource->getName()))
            addResource(copyOf(a.resource));
        addCopyOf(a);
    }
}

void ResourceLibrary::clear()
{
    // Resources shared elsewhere live on after this, so their slots into this library have to be
    // cut.
    renameConnections_.clear();
    assignments_.clear();
    names_.clear();
}

void ResourceLibrary::syncAssignments(
    const std::unordered_map<wxString, Activity, WxStringHash>& activities)
{
    // The lookup returns addresses of the map's own elements. These survive a rehash, but not the
    // erasure of the element or the end of the map.
    repoint([&activities](const wxString& id) -> const Activity* {
        const auto found = activities.find(id);
        return found == activities.end() ? nullptr : &found->second;
    });
}

void ResourceLibrary::rebindActivities(ActivityManager* manager)
{
    if (!manager)
        return;
    repoint([manager](const wxString& id) -> const Activity* { return manager->findActivity(id); });
}

void ResourceLibrary::repoint(const Lookup& lookup)
{
    // Changes are gathered first because taking out and adding would disturb the container during
    // the walk. The removals also have to come before the additions: where the target is the
    // activity already stored, the unique pair would refuse the new entry while the old one is
    // there.
    std::vector<ResourceAssignment> moved, added;
    for (const ResourceAssignment& a : assignments_) {
        if (!a.activity)
            continue;
        const Activity* target = lookup(a.activity->getId());
        if (!target)
            continue;
        moved.push_back(a);
        added.emplace_back(target, a.resource, a.fixedType, a.allocation, a.accrueAt);
    }
    // By key, as in removeAssignmentsOf: none may stay behind pointing at
    // an activity that goes away.
    for (const ResourceAssignment& a : moved)
        takeOut(a);
    // Should two old activities share an identifier and a resource, both end at the same pair and
    // only the first is stored.
    for (const ResourceAssignment& a : added)
        addAssignment(a);
}
