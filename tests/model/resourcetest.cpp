/*
 * Checks a single resource: its fields, the signal it sends on a rename, copying, equality and the
 * texts of its type. A rename sets the new name first and then calls the connected slots with the
 * old name and the resource, so an index by name can move its entry. Copying or assigning takes
 * the data but not the slots or the ownership, and the tests watch this with slots that count or
 * record calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "logcapture.h"
#include "model/resource.h"
#include "model/stringhash.h"

namespace resourcetest {

using namespace schedule;

namespace {

// The numeric fields all have different values, so a constructor that mixed up two of them would
// be noticed.
std::shared_ptr<Resource> makeCrane()
{
    return std::make_shared<Resource>("Crane", Resource::NonLabor, "units", 2.0, Hour, 7.9, 120.5,
                                      300.0);
}

// One recorded call of a rename slot. The plain pointer is enough to compare identity and does not
// keep the resource alive.
struct Rename {
    wxString oldName;
    Resource* resource;
};

}  // namespace

TEST(Resource, ConstructorKeepsEveryField)
{
    const auto r = makeCrane();
    EXPECT_EQ(r->getName(), "Crane");
    EXPECT_EQ(r->type, Resource::NonLabor);
    EXPECT_EQ(r->getUnitsLabel(), "units");
    EXPECT_EQ(r->maximum, 2.0);
    EXPECT_EQ(r->monetaryBase, Hour);
    EXPECT_EQ(r->unitsPerBase, 7.9);
    EXPECT_EQ(r->monetaryRate, 120.5);
    EXPECT_EQ(r->monetaryCostPerUse, 300.0);
}

TEST(Resource, RenamingRefilesInAnIndexKeyedByName)
{
    // A name index filed through the rename signal, as a library keeps one.
    std::unordered_map<wxString, std::shared_ptr<Resource>, WxStringHash> byName;
    const auto crane = makeCrane();
    byName[crane->getName()] = crane;
    std::vector<Rename> renames;
    // When the slot runs the resource already has its new name, so the old one must come in as an
    // argument; the index could not find the entry to erase without it.
    crane->connectNameChanged([&](const wxString& oldName, const std::shared_ptr<Resource>& r) {
        renames.push_back({oldName, r.get()});
        // Erase first, then file. If the name did not change, the other order would erase the
        // entry just written and leave the index empty.
        byName.erase(oldName);
        byName[r->getName()] = r;
    });

    crane->setName("Tower Crane");
    EXPECT_EQ(byName.count("Crane"), 0u);
    ASSERT_EQ(byName.count("Tower Crane"), 1u);
    EXPECT_EQ(byName.at("Tower Crane"), crane);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].oldName, "Crane");
    EXPECT_EQ(renames[0].resource, crane.get());

    // The same name is still announced.
    crane->setName("Tower Crane");
    EXPECT_EQ(renames.size(), 2u);
    // The repeated announcement erased and refiled the same key, so there is still one entry.
    EXPECT_EQ(byName.size(), 1u);
}

TEST(Resource, RenamingWithoutOwnerOrWithAFailingSlotKeepsTheName)
{
    // An object on the stack has no shared pointer to hand to slots, and renaming it must still
    // work.
    Resource unowned("Welder", Resource::Labor, "h", 1, Day, 8, 50, 0);
    unowned.setName("Fitter");
    EXPECT_EQ(unowned.getName(), "Fitter");

    qvtest::LogCapture log;
    const auto crane = makeCrane();
    crane->connectNameChanged([](const wxString&, const std::shared_ptr<Resource>&) {
        throw std::runtime_error("full");
    });
    // The slot's exception stops inside setName and goes to the log. It does not undo the rename
    // by itself.
    EXPECT_NO_THROW(crane->setName("Hoist"));
    EXPECT_EQ(crane->getName(), "Hoist");
    EXPECT_TRUE(log.contains("full", google::GLOG_ERROR));
}

TEST(Resource, CopiesHaveTheDataButNoOwnerOrSlots)
{
    const auto crane = makeCrane();
    int originalCalls = 0;
    crane->connectNameChanged(
        [&](const wxString&, const std::shared_ptr<Resource>&) { ++originalCalls; });

    // Making the copy calls no slot, and the copy has none of its own, so its rename below leaves
    // the counter at 0.
    const auto copy = std::make_shared<Resource>(*crane);
    EXPECT_EQ(*copy, *crane);
    EXPECT_EQ(copy->unitsPerBase, 7.9);  // a real, not cut to 7
    EXPECT_EQ(originalCalls, 0);

    copy->setName("Second Crane");
    EXPECT_EQ(originalCalls, 0);
    EXPECT_EQ(crane->getName(), "Crane");

    // Assigning onto an owned resource renames it through its own signal.
    Resource edited = *crane;
    edited.setName("Big Crane");
    edited.maximum = 3;
    *crane = edited;
    // The assignment changes the name from "Crane" to "Big Crane", so the crane's own slot runs
    // once; the rename of the unconnected copy before it did not count.
    EXPECT_EQ(originalCalls, 1);
    EXPECT_EQ(*crane, edited);
    // Assignment must leave the link to the owning pointer alone, or the next rename could not
    // hand the resource to its slots.
    EXPECT_EQ(crane->shared_from_this(), crane);
}

TEST(Resource, EqualityComparesTheDataFields)
{
    const Resource base = *makeCrane();
    // Each entry alters one field, so every inequality below can be traced to that field by its
    // index.
    const std::vector<std::function<void(Resource&)>> changes = {
        [](Resource& r) { r.setName("Other"); },
        [](Resource& r) { r.type = Resource::Material; },
        [](Resource& r) {
            // Builds a whole new resource from the present values, with only the units label
            // replaced.
            r = Resource(r.getName(), r.type, "tons", r.maximum, r.monetaryBase, r.unitsPerBase,
                         r.monetaryRate, r.monetaryCostPerUse);
        },
        [](Resource& r) { r.maximum = 2.5; },
        [](Resource& r) { r.monetaryBase = Day; },
        [](Resource& r) { r.unitsPerBase = 7.0; },
        [](Resource& r) { r.monetaryRate = 0; },
        [](Resource& r) { r.monetaryCostPerUse = 1; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy each round, so that changes do not add up and hide a field that is not
        // compared.
        Resource changed = base;
        EXPECT_EQ(changed, base);
        changes[i](changed);
        EXPECT_NE(changed, base) << "change " << i;
    }

    // Owner and slots take no part.
    const auto owned = std::make_shared<Resource>(base);
    owned->connectNameChanged([](const wxString&, const std::shared_ptr<Resource>&) {});
    EXPECT_EQ(*owned, base);
}

TEST(Resource, TypeTexts)
{
    const struct {
        Resource::Type type;
        const char* text;
    } written[] = {
        {Resource::Labor, "Labor"},
        {Resource::NonLabor, "Non-Labor"},
        {Resource::Material, "Material"},
    };
    for (const auto& w : written) {
        std::ostringstream os;
        os << w.type;
        EXPECT_EQ(os.str(), w.text);
        // What is written can be read back, hyphen included.
        EXPECT_EQ(boost::lexical_cast<Resource::Type>(w.text), w.type);
    }

    // Reading ignores case, and the stream skips leading blanks, as it does by default.
    const struct {
        const char* text;
        Resource::Type type;
    } read[] = {
        {"labor", Resource::Labor},         {"LABOR", Resource::Labor},
        {"NON-LABOR", Resource::NonLabor},  {"non-Labor", Resource::NonLabor},
        {"  mAtErIaL", Resource::Material},
    };
    for (const auto& r : read) {
        std::istringstream is(r.text);
        Resource::Type type = Resource::Labor;
        is >> type;
        EXPECT_EQ(type, r.type) << r.text;
    }

    // The hyphen is required, other spellings fail, and a number is not taken for an enumerator.
    for (const char* bad : {"Non Labor", "Labour", "", "2"}) {
        std::istringstream is(bad);
        Resource::Type type = Resource::Labor;
        try {
            is >> type;
            // Without this line a read that threw nothing would pass unnoticed, since the only
            // check sits in the handler.
            ADD_FAILURE() << "read \"" << bad << '"';
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "cannot convert unknown string to Resource type");
        }
    }

    std::ostringstream os;
    try {
        // A value that matches no type must throw; as above, the failure line catches a write that
        // succeeds.
        os << Resource::Type(3);
        ADD_FAILURE() << "wrote type 3";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot convert unknown Resource type to string");
    }
}

}  // namespace resourcetest
