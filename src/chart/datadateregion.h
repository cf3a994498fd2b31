// The strip over the proposed data date by which the user drags it while
// the project is in update mode.
#pragma once

#include <wx/string.h>

#include "chart/mouseregions.h"

class MR_DataDate : public MR_Rectangle {
public:
    MR_DataDate(double x, double y, double width, double height, double z)
        : MR_Rectangle(DataDate, x, y, width, height, z)
    {
    }

    wxString getTooltip() const override { return "Proposed Data Date"; }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_DataDate>(*this);
    }
};
