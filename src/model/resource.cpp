/*
 * Holds the data of a resource and announces changes of its name. After construction the name
 * changes only through setName, which stores it first and then calls the slots; copying and
 * assignment go the same way, while the other fields change without notice. The stream operators
 * turn the resource type into a word and back.
 */
#include "model/resource.h"

#include <exception>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include <glog/logging.h>

#include "base/text.h"

Resource::Resource(const wxString& name, Type type_, const wxString& unitsLabel, double maximum_,
                   schedule::BaseUnit monetaryBase_, double unitsPerBase_, double monetaryRate_,
                   double monetaryCostPerUse_)
    : type(type_),
      maximum(maximum_),
      monetaryBase(monetaryBase_),
      unitsPerBase(unitsPerBase_),
      monetaryRate(monetaryRate_),
      monetaryCostPerUse(monetaryCostPerUse_),
      name_(name),
      unitsLabel_(unitsLabel)
{
}

// The base is built afresh, so the copy does not share the other's owner. The listed values are
// placeholders, each overwritten by the assignment in the body.
Resource::Resource(const Resource& other)
    : std::enable_shared_from_this<Resource>(),
      type(Labor),
      maximum(0.0),
      monetaryBase(schedule::Hour),
      unitsPerBase(0.0),
      monetaryRate(0.0),
      monetaryCostPerUse(0.0)
{
    *this = other;
}

Resource& Resource::operator=(const Resource& other)
{
    if (this == &other)
        return *this;
    // Slots called from here see the new name but still the old values of the other fields, which
    // are copied afterwards.
    setName(other.name_);
    type = other.type;
    unitsLabel_ = other.unitsLabel_;
    maximum = other.maximum;
    monetaryBase = other.monetaryBase;
    unitsPerBase = other.unitsPerBase;
    monetaryRate = other.monetaryRate;
    monetaryCostPerUse = other.monetaryCostPerUse;
    return *this;
}

Resource::~Resource()
{
    nameChanged_.disconnect_all_slots();
}

void Resource::setName(const wxString& name)
{
    // Slots need the old name to find the entry filed under it, so it is saved before being
    // overwritten.
    const wxString oldName = name_;
    name_ = name;

    // No owner yet (a copy under construction): nobody can be filing it.
    const std::shared_ptr<Resource> self = weak_from_this().lock();
    if (!self)
        return;
    // Slots may call setName again: a library refusing a rename from A to B sets A back from
    // inside this emission, which then runs a nested one. Only std::exception is caught; anything
    // else thrown reaches the caller.
    try {
        nameChanged_(oldName, self);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Renaming resource '" << qrv::toUtf8(oldName) << "' to '" << qrv::toUtf8(name)
                   << "': " << e.what();
    }
}

boost::signals2::connection Resource::connectNameChanged(const NameChanged::slot_type& slot)
{
    return nameChanged_.connect(slot);
}

bool Resource::operator==(const Resource& other) const
{
    // The numbers are compared exactly, without tolerance, so a resource with a NaN field does not
    // even equal itself.
    return name_ == other.name_ && type == other.type && unitsLabel_ == other.unitsLabel_ &&
           maximum == other.maximum && monetaryBase == other.monetaryBase &&
           unitsPerBase == other.unitsPerBase && monetaryRate == other.monetaryRate &&
           monetaryCostPerUse == other.monetaryCostPerUse;
}

std::ostream& operator<<(std::ostream& os, Resource::Type type)
{
    switch (type) {
        case Resource::Labor:
            return os << "Labor";
        case Resource::NonLabor:
            return os << "Non-Labor";
        case Resource::Material:
            return os << "Material";
    }
    throw std::runtime_error("cannot convert unknown Resource type to string");
}

std::istream& operator>>(std::istream& is, Resource::Type& type)
{
    std::string word;
    is >> word;
    // Only ASCII letters are lowered, whatever the locale; the hyphen of "non-labor" stays and is
    // required.
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');

    // At the end of the stream the word is empty and ends in the throw as well; `type` is then
    // left as it was.
    if (word == "labor")
        type = Resource::Labor;
    else if (word == "non-labor")
        type = Resource::NonLabor;
    else if (word == "material")
        type = Resource::Material;
    else
        throw std::runtime_error("cannot convert unknown string to Resource type");
    return is;
}
