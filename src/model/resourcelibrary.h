// The resources of one schedule, found by name, and their assignments to the
// schedule's activities. Additions and removals are announced through four
// signals; the few silent changes are said so below.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/string.h>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/range/iterator_range.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "model/activity.h"
#include "model/resource.h"
#include "model/resourceassignment.h"
#include "model/stringhash.h"

class ActivityManager;

class ResourceLibrary {
public:
    using ResourcePtr = std::shared_ptr<Resource>;
    // Each resource under its current name; the names are unique.
    using NameIndex = std::unordered_map<wxString, ResourcePtr, WxStringHash>;

    struct ByActivity {};
    struct ByResource {};
    struct ByActivityAndResource {};

private:
    struct PairKey {
        using result_type = std::pair<const Activity*, const Resource*>;
        result_type operator()(const ResourceAssignment& a) const
        {
            return {a.activity, a.resource.get()};
        }
    };
    struct PairHash {
        std::size_t operator()(const PairKey::result_type& key) const;
    };

public:
    // Iterates by activity (address order); within one activity or one
    // resource, in order of insertion.
    using Assignments = boost::multi_index_container<
        ResourceAssignment,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByActivity>,
                boost::multi_index::member<ResourceAssignment, const Activity*,
                                           &ResourceAssignment::activity>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByResource>,
                boost::multi_index::member<ResourceAssignment, ResourcePtr,
                                           &ResourceAssignment::resource>,
                std::owner_less<ResourcePtr>>,
            boost::multi_index::hashed_unique<boost::multi_index::tag<ByActivityAndResource>,
                                              PairKey, PairHash>>>;
    using ActivityRange =
        boost::iterator_range<Assignments::index<ByActivity>::type::const_iterator>;
    using ResourceRange =
        boost::iterator_range<Assignments::index<ByResource>::type::const_iterator>;

    ResourceLibrary() = default;
    // Copies of the other's resources, and its assignments pointing at
    // them (and still at the other's activities).
    ResourceLibrary(const ResourceLibrary& other);
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;
    // Drops the rename connections; the resources live on where shared.
    ~ResourceLibrary();

    // For listing; change the library only through the operations below.
    const NameIndex& resources() const { return names_; }
    const Assignments& assignments() const { return assignments_; }

    // Exact, case-sensitive; empty when no resource has the name.
    ResourcePtr findResource(const wxString& name) const;
    // Files r under its name and follows its renames. False when the name
    // is taken (nothing changes). Renaming a resource of the library to a
    // name another one has is undone at once: the rename is refused.
    bool addResource(const ResourcePtr& r);
    // Drops r and, silently, its assignments; emits resourceRemoved. False
    // unless r itself is filed here (another resource of the same name is
    // left alone). The caller lists assignmentsOfResource first to undo.
    bool removeResource(const ResourcePtr& r);

    // False when the activity already uses that resource.
    bool addAssignment(const ResourceAssignment& a);
    // False unless an assignment equal in every field is stored.
    bool removeAssignment(const ResourceAssignment& a);
    // Removes each of the activity's assignments in turn (each announced);
    // the number removed.
    std::size_t removeAssignmentsOf(const Activity* activity);
    // Erases the activity's assignment of r whatever its other fields,
    // without any signal; false when there is none.
    bool eraseAssignment(const Activity* activity, const ResourcePtr& r);

    ResourceRange assignmentsOfResource(const ResourcePtr& r) const;
    ActivityRange assignmentsOfActivity(const Activity* activity) const;

    // Adds copies of the other's resources (a name filed here keeps the
    // resource filed here) and its assignments pointing at the resources of
    // the same names here, still at the other's activities. Clears nothing.
    void assign(const ResourceLibrary& other);
    // Replaces the content, silently emptying it first, with the other's
    // assignments of the given activities (all of them for an empty list)
    // and either every resource or only those the copied assignments use.
    void copyFrom(const ResourceLibrary& other, const std::vector<const Activity*>& activities,
                  bool onlyUsedResources);
    // Empties both collections without signals.
    void clear();

    // Re-point each assignment at the activity of the same identifier in
    // the input: it is removed and added again (both announced). Those
    // without a match stay. The current activities must still be alive; the
    // new ones must outlive the assignments. In the sequence form, the
    // first of duplicate identifiers counts.
    template <typename Sequence>
    void syncAssignments(const Sequence& activities);
    void syncAssignments(const std::unordered_map<wxString, Activity, WxStringHash>& activities);
    // Through the manager's findActivity, which logs identifiers it lacks.
    void rebindActivities(ActivityManager* manager);

    boost::signals2::signal<void(const ResourcePtr&)> resourceAdded;
    boost::signals2::signal<void(const ResourcePtr&)> resourceRemoved;
    boost::signals2::signal<void(const ResourceAssignment&)> assignmentAdded;
    boost::signals2::signal<void(ResourceAssignment)> assignmentRemoved;

private:
    using Lookup = std::function<const Activity*(const wxString& id)>;

    void onResourceRenamed(const wxString& oldName, const ResourcePtr& r);
    // A new resource with r's data, not yet owned by anything.
    static ResourcePtr copyOf(const ResourcePtr& r);
    void copyResources(const ResourceLibrary& other);
    // Adds a's copy for the resource of the same name here; false when
    // there is none.
    bool addCopyOf(const ResourceAssignment& a);
    void repoint(const Lookup& lookup);
    // Erases the stored assignment of a's activity and resource, whatever
    // its other fields, and announces it.
    bool takeOut(const ResourceAssignment& a);

    NameIndex names_;
    Assignments assignments_;
    // One per resource filed here; dropped when the resource leaves.
    std::unordered_map<const Resource*, boost::signals2::scoped_connection> renameConnections_;
};

template <typename Sequence>
void ResourceLibrary::syncAssignments(const Sequence& activities)
{
    std::unordered_map<wxString, const Activity*, WxStringHash> byId;
    for (const Activity& a : activities)
        byId.emplace(a.getId(), &a);
    repoint([&byId](const wxString& id) -> const Activity* {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    });
}
