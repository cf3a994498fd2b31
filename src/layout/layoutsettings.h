// The small value records a layout keeps for itself: how money is shown,
// the scroll and zoom state the file carried, the resource graph's series,
// and how criticality is decided.
#pragma once

#include <cstdint>

#include <wx/colour.h>
#include <wx/string.h>

struct CurrencyOptions {
    wxString symbol{"$"};
    int32_t position = 1;
    // Decimals shown.
    int32_t digits = 2;
    wxString thousandsSeparator{","};
    wxString decimalSeparator{"."};

    bool operator==(const CurrencyOptions& o) const
    {
        return symbol == o.symbol && position == o.position && digits == o.digits &&
               thousandsSeparator == o.thousandsSeparator && decimalSeparator == o.decimalSeparator;
    }
    bool operator!=(const CurrencyOptions& o) const { return !(*this == o); }
};

// The chart's scroll and zoom state per view type (network diagram, bar
// chart), read from the file and applied when the layout is shown.
struct ViewSettings {
    // Whether the file carried them; nothing else is meaningful without.
    bool present = false;
    // First visible column and row of the chart canvas.
    int32_t networkHorizontal = 0;
    int32_t networkVertical = 0;
    int32_t barChartHorizontal = 0;
    int32_t barChartVertical = 0;
    double networkDevicePerBase = 0.0;
    double barChartDevicePerBase = 0.0;
    double networkZoom = 0.0;
    double barChartZoom = 0.0;

    bool operator==(const ViewSettings& o) const
    {
        return present == o.present && networkHorizontal == o.networkHorizontal &&
               networkVertical == o.networkVertical && barChartHorizontal == o.barChartHorizontal &&
               barChartVertical == o.barChartVertical &&
               networkDevicePerBase == o.networkDevicePerBase &&
               barChartDevicePerBase == o.barChartDevicePerBase &&
               networkZoom == o.networkZoom && barChartZoom == o.barChartZoom;
    }
    bool operator!=(const ViewSettings& o) const { return !(*this == o); }
};

// The four series of the resource graph, each shown or not, in its colour.
struct ResourceGraphSettings {
    struct Series {
        bool shown = true;
        wxColour colour;
        bool operator==(const Series& o) const { return shown == o.shown && colour == o.colour; }
        bool operator!=(const Series& o) const { return !(*this == o); }
    };

    Series allocationBars{true, wxColour(123, 162, 181)};
    Series overAllocation{true, wxColour(222, 113, 123)};
    Series maximumAllocation{true, wxColour(200, 200, 200)};
    Series accumulationCurve{true, wxColour(165, 186, 123)};

    bool operator==(const ResourceGraphSettings& o) const
    {
        return allocationBars == o.allocationBars && overAllocation == o.overAllocation &&
               maximumAllocation == o.maximumAllocation && accumulationCurve == o.accumulationCurve;
    }
    bool operator!=(const ResourceGraphSettings& o) const { return !(*this == o); }
};

class TiXmlElement;

// Sets "show_allocation_bars", "allocation_bars_color",
// "show_allocation_bars_over", "allocation_bars_over",
// "show_maximum_allocation", "maximum_allocation_color",
// "show_accumulation_curve", "accumulation_curve_color" on the element.
void writeResourceGraphSettings(TiXmlElement& element, const ResourceGraphSettings& settings);
// False, nothing changed, when the element has none of the eight; else all
// eight are read (a flag is true for "true" in any case, a missing colour
// reads as black) and the result is true.
bool readResourceGraphSettings(const TiXmlElement& element, ResourceGraphSettings& settings);

enum CriticalityMethod : int32_t {
    TotalFloatCriticality = 0,
    LongestPathCriticality = 1,
};
