// One storepoint drawn in a layout: the storepoint, the colour its bars
// take and the name the comparison list shows. The comparison of the
// layout's own storepoint is its key comparison.
#pragma once

#include <memory>

#include <wx/colour.h>
#include <wx/string.h>

class Storepoint;

struct Comparison {
    // No storepoint, the invalid colour, "unnamed".
    Comparison() = default;
    Comparison(const std::shared_ptr<Storepoint>& storepoint_, const wxColour& colour_,
               const wxString& name_)
        : storepoint(storepoint_), colour_(colour_), name_(name_)
    {
    }

    wxColour colour() const { return colour_; }
    void setColour(const wxColour& colour) { colour_ = colour; }
    wxString name() const { return name_; }
    void setName(const wxString& name) { name_ = name; }

    // Storepoints compare by identity.
    bool operator==(const Comparison& other) const
    {
        return storepoint == other.storepoint && colour_ == other.colour_ &&
               name_ == other.name_;
    }
    bool operator!=(const Comparison& other) const { return !(*this == other); }

    // Shared with the project.
    std::shared_ptr<Storepoint> storepoint;

private:
    wxColour colour_;
    wxString name_{"unnamed"};
};
