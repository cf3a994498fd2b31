/*
 * Keeps a code's value list and lets outside holders name a code without owning it. addValue turns
 * away empty, reserved and repeated texts, while setValues and renameValues write the list
 * unchecked. A reference reads the live name through its weak pointer and falls back on the last
 * one seen.
 */
#include "model/activitycode.h"

#include <algorithm>

#include <boost/container_hash/hash.hpp>

#include "model/stringhash.h"

const wxString noneCodeValue = "<none>";
const wxString unassignedCodeValue = "<unassigned>";

bool ActivityCode::setName(const wxString& name)
{
    name_ = name;
    return true;
}

bool ActivityCode::addValue(const wxString& value)
{
    if (value.empty() || value == noneCodeValue || value == unassignedCodeValue || hasValue(value))
        return false;
    values_.push_back(value);
    return true;
}

bool ActivityCode::removeValue(const wxString& value)
{
    const auto found = std::find(values_.begin(), values_.end(), value);
    if (found == values_.end())
        return false;
    values_.erase(found);
    return true;
}

bool ActivityCode::setValues(const CodeValueList& values)
{
    values_ = values;
    return true;
}

bool ActivityCode::hasValue(const wxString& value) const
{
    return std::find(values_.begin(), values_.end(), value) != values_.end();
}

CodeRenames ActivityCode::renameValues(const CodeRenames& renames)
{
    CodeRenames reverse;
    for (wxString& value : values_) {
        // Each value is looked up once by its old text, so renaming A to B and B to A swaps them.
        // When two values get the same new text, the reverse map keeps the old text of the later
        // one.
        const auto found = renames.find(value);
        if (found == renames.end())
            continue;
        reverse[found->second] = value;
        value = found->second;
    }
    return reverse;
}

ActivityCodeRef::ActivityCodeRef(const std::shared_ptr<ActivityCode>& code) : code_(code)
{
    if (code)
        cachedName_ = code->getName();
}

void ActivityCodeRef::refreshName() const
{
    if (const auto live = code_.lock())
        cachedName_ = live->getName();
}

wxString ActivityCodeRef::name() const
{
    refreshName();
    return cachedName_;
}

std::size_t CodeValuePairHash::operator()(const std::pair<wxString, wxString>& p) const
{
    std::size_t seed = hash_value(p.first);
    boost::hash_combine(seed, hash_value(p.second));
    return seed;
}
