// The one small mechanism every table of an XER export is written with:
// a table is a list of columns and a list of rows, and each cell is
// computed by its column from its row when the table is written, so
// identifiers are handed out in writing order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/relationship.h"

class Activity;
class ProjectData;
class Storepoint;

namespace schedule {
class Calendar;
}

namespace qrvexp {

// One node of the work breakdown structure the export builds: the root
// holds the project, the levels below follow activity codes.
struct XerWbsNode {
    XerWbsNode* parent = nullptr;
    std::string shortName;
    std::string name;
    std::vector<std::unique_ptr<XerWbsNode>> children;
    std::vector<const Activity*> activities;
};

// What a row carries (the bits of XerRowContext::items).
enum XerContextItem : uint32_t {
    XerActivity = 1,
    XerRelationship = 2,
    XerCalendar = 4,
    XerStorepoint = 8,
    XerProject = 16,
    XerWbsNodeItem = 32,
    XerObs = 64,
};

// Identifiers of one file: one counter from 1000 for every kind, so no two
// rows of any tables share one; a key keeps the identifier it got first.
class XerIdAllocator {
public:
    uint32_t activityId(const Activity* activity) { return idOf(activities_, activity); }
    uint32_t relationshipId(const Relationship& relationship);
    uint32_t calendarId(const schedule::Calendar* calendar) { return idOf(calendars_, calendar); }
    uint32_t projectId(const ProjectData* project) { return idOf(projects_, project); }
    uint32_t obsId(const void* obs) { return idOf(obs_, obs); }
    uint32_t wbsId(const XerWbsNode* node) { return idOf(wbs_, node); }

private:
    template <class Map, class Key>
    uint32_t idOf(Map& map, const Key& key)
    {
        const auto [found, added] = map.try_emplace(key, next_);
        if (added)
            ++next_;
        return found->second;
    }

    struct RelationshipHash {
        std::size_t operator()(const Relationship& r) const;
    };

    uint32_t next_ = 1000;
    std::unordered_map<const Activity*, uint32_t> activities_;
    std::unordered_map<Relationship, uint32_t, RelationshipHash> relationships_;
    std::unordered_map<const schedule::Calendar*, uint32_t> calendars_;
    std::unordered_map<const ProjectData*, uint32_t> projects_;
    std::unordered_map<const void*, uint32_t> obs_;
    std::unordered_map<const XerWbsNode*, uint32_t> wbs_;
};

// One row: the items its cells are computed from.
struct XerRowContext {
    uint32_t items = 0;
    XerIdAllocator* ids = nullptr;
    const Activity* activity = nullptr;
    Relationship relationship;
    std::shared_ptr<schedule::Calendar> calendar;
    Storepoint* storepoint = nullptr;
    ProjectData* project = nullptr;
    const void* obs = nullptr;
    const XerWbsNode* wbsNode = nullptr;

    // The identifier of the row's item of one kind (an XerContextItem);
    // 0 for another kind.
    uint32_t idOf(uint32_t kind) const;
};

struct XerColumn {
    std::string name;
    std::function<std::string(const XerRowContext&)> getter;
    // The items the column reads.
    uint32_t needs = 0;
};

class XerTable {
public:
    explicit XerTable(std::string name) : name_(std::move(name)) {}

    void addColumn(const XerColumn& column) { columns_.push_back(column); }
    bool addRow(const XerRowContext& row)
    {
        rows_.push_back(row);
        return true;
    }

    // The empty line, the table line, the field line and a line per row,
    // each ending in CR LF; the cells are computed here.
    void write(std::ostream& out) const;

private:
    std::string name_;
    std::vector<XerColumn> columns_;
    std::vector<XerRowContext> rows_;
};

std::ostream& operator<<(std::ostream& out, const XerTable& table);

}  // namespace qrvexp
