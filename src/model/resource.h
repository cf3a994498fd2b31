// One resource of a schedule (labour, equipment or material): what a
// resource library holds by name and what an assignment points to.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include <wx/string.h>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "calendar/baseunit.h"

// Always owned through std::shared_ptr: renaming hands the owning pointer
// to the `nameChanged` slots, so that a library can re-file the resource.
class Resource : public std::enable_shared_from_this<Resource> {
public:
    enum Type : int32_t {
        Labor = 0,
        NonLabor = 1,
        Material = 2,
    };

    using NameChanged = boost::signals2::signal<void(const wxString& oldName,
                                                     const std::shared_ptr<Resource>& resource)>;

    Resource(const wxString& name, Type type, const wxString& unitsLabel, double maximum,
             schedule::BaseUnit monetaryBase, double unitsPerBase, double monetaryRate,
             double monetaryCostPerUse);
    // A copy has the data of `other` but no owner and no slots; its name is
    // set through setName, which finds no owner and so tells nobody.
    Resource(const Resource& other);
    // Copies the data fields; the name goes through setName, so a library
    // holding this resource re-files it. Owner and slots stay this one's.
    Resource& operator=(const Resource& other);
    ~Resource();

    wxString getName() const { return name_; }
    wxString getUnitsLabel() const { return unitsLabel_; }

    // Stores the name, then emits nameChanged (even when the name is the
    // same) with the old name and the owning pointer. Without an owner
    // nothing is emitted; a slot that throws is logged and the name stays.
    void setName(const wxString& name);

    boost::signals2::connection connectNameChanged(const NameChanged::slot_type& slot);

    // The eight data fields; owner and slots take no part.
    bool operator==(const Resource& other) const;
    bool operator!=(const Resource& other) const { return !(*this == other); }

    Type type;
    double maximum;
    // The time unit the rate is billed per (hour or day in practice).
    schedule::BaseUnit monetaryBase;
    // Units of the resource in one monetary base, such as hours per day.
    // Kept as a real: a fraction the user entered is not cut off.
    double unitsPerBase;
    double monetaryRate;
    double monetaryCostPerUse;

private:
    wxString name_;
    wxString unitsLabel_;
    NameChanged nameChanged_;
};

// "Labor", "Non-Labor", "Material"; another value throws std::runtime_error
// "cannot convert unknown Resource type to string".
std::ostream& operator<<(std::ostream& os, Resource::Type type);
// One word in any case ("NON-LABOR" reads as NonLabor); another word throws
// std::runtime_error "cannot convert unknown string to Resource type".
std::istream& operator>>(std::istream& is, Resource::Type& type);
