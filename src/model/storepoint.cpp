/*
 * Creates, copies and orders saved versions of a schedule, and answers questions about their
 * update period and properties. The project start lives in the ActivityManager held by each
 * version, so copying the schedule carries it along. Copies go through createChild, and clone then
 * puts the original identity back over the derived one. Date comparisons go through rawTimeLess,
 * which gives unset dates a place in the order.
 */
#include "model/storepoint.h"

#include <stdexcept>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/random_generator.hpp>

#include "base/clock.h"
#include "base/text.h"
#include "model/activityidproposal.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "model/timeorder.h"

boost::uuids::uuid newStorepointIdentifier()
{
    // Made for this call only, so nothing is shared between calls.
    boost::uuids::random_generator generate;
    return generate();
}

Storepoint::Storepoint(const wxString& name, ProjectContext* project, schedule::BaseUnit baseUnit,
                       bool withDefaultCalendars)
    : identifier(newStorepointIdentifier()),
      parentIdentifier(boost::uuids::nil_uuid()),
      project_(project),
      name_(name),
      creationTime_(qrv::nowSeconds()),
      schedule_(std::make_shared<ActivityManager>(baseUnit))
{
    // Midnight of the current day. The call writes into the schedule, which must therefore exist
    // by now.
    setProjectStart(boost::posix_time::ptime(qrv::today()));
    if (withDefaultCalendars)
        for (const auto& calendar : createDefaultCalendars())
            schedule_->addCalendar(calendar);
}

Storepoint::~Storepoint() = default;

bool Storepoint::setIdIncrement(uint32_t increment)
{
    idIncrement_ = increment;
    return true;
}

void Storepoint::setProjectStart(const boost::posix_time::ptime& start)
{
    schedule_->setStoredProjectStart(start);
}

const boost::posix_time::ptime& Storepoint::projectStart() const
{
    return schedule_->storedProjectStart();
}

wxString Storepoint::nextActivityId(const wxString& after) const
{
    return proposeActivityId(*schedule_, idIncrement_, after);
}

wxString Storepoint::uniqueActivityId(const wxString& prefix, uint32_t start, uint32_t step,
                                      uint32_t offset, const std::set<uint32_t>& used) const
{
    // With start 1000, offset 10, step 0 and an increment of 10, the search begins at 1010 and
    // steps by 10.
    return schedule_->uniqueActivityId(prefix, start + offset, step < 1 ? idIncrement_ : step,
                                       used);
}

bool Storepoint::isInUpdatePeriod(const boost::posix_time::ptime& t) const
{
    // Both tests are negated strict comparisons, which is what includes the two ends. An unset
    // proposed date leaves the period open towards the future.
    return !rawTimeLess(t, dataDate) && !rawTimeLess(proposedDataDate, t);
}

// Expects a not later than b. For a period from day 10 to day 20, the range 5 to 25 has neither
// end inside but passes both later tests; 25 to 30 fails the first and 1 to 5 the second.
bool Storepoint::overlapsUpdatePeriod(const boost::posix_time::ptime& a,
                                      const boost::posix_time::ptime& b) const
{
    if (isInUpdatePeriod(a) || isInUpdatePeriod(b))
        return true;
    // Neither end inside: the range overlaps only by covering the period.
    if (rawTimeLess(dataDate, a))
        return false;
    return !rawTimeLess(b, proposedDataDate);
}

bool Storepoint::hasProperty(const std::string& key) const
{
    return properties_.count(key) != 0;
}

// Even reading through this overload adds a missing key, after which hasProperty returns true for
// it.
std::any& Storepoint::property(const std::string& key)
{
    return properties_[key];
}

const std::any& Storepoint::property(const std::string& key) const
{
    const auto found = properties_.find(key);
    if (found == properties_.end())
        throw std::runtime_error("invalid metadata key");
    return found->second;
}

std::optional<int32_t> Storepoint::integerProperty(const std::string& key) const
{
    const auto found = properties_.find(key);
    if (found == properties_.end())
        return std::nullopt;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The type
    // must match exactly, so a stored int64_t yields nothing.
    if (const auto* value = std::any_cast<int32_t>(&found->second))
        return *value;
    return std::nullopt;
}

std::shared_ptr<Storepoint> Storepoint::createChild(const wxString& name) const
{
    auto child = std::make_shared<Storepoint>(name, project_, schedule_->baseUnit(), false);
    child->identifier = newStorepointIdentifier();
    child->parentIdentifier = identifier;
    // Replaces the empty schedule made by the constructor, which is why no default calendars were
    // requested. Copy construction of the class is deleted, so a new field reaches children and
    // clones only if it is copied here.
    child->schedule_ = std::make_shared<ActivityManager>(*schedule_);
    child->idIncrement_ = idIncrement_;
    child->dataDate = dataDate;
    child->proposedDataDate = proposedDataDate;
    child->properties_ = properties_;
    return child;
}

std::shared_ptr<Storepoint> Storepoint::clone() const
{
    auto copy = createChild(name_);
    // These assignments must follow createChild, which has set a new identity, this storepoint as
    // parent and the current time.
    copy->identifier = identifier;
    copy->parentIdentifier = parentIdentifier;
    copy->creationTime_ = creationTime_;
    return copy;
}

bool storepointNameLess(const StorepointPtr& a, const StorepointPtr& b)
{
    // Byte order is case-sensitive: "Zeta" comes before "alpha", as 0x5A is below 0x61.
    return qrv::toUtf8(a->getName()) < qrv::toUtf8(b->getName());
}

bool storepointDataDateLess(const StorepointPtr& a, const StorepointPtr& b)
{
    return rawTimeLess(a->dataDate, b->dataDate);
}

bool storepointCreationLess(const StorepointPtr& a, const StorepointPtr& b)
{
    return rawTimeLess(a->creationTime(), b->creationTime());
}
