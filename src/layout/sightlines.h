// The vertical lines behind the bar chart (project start and finish, data
// date, today, major and minor grid lines) and the non-work shading colours.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "calendar/baseunit.h"
#include "layout/pendescription.h"

class QuorviaVersion;
class TiXmlElement;

// Line types are kept as their texts: "Solid", "Dotted", "Short Dash",
// "Long Dash", "Dot Dash", in the order the sight-lines dialog offers them.
const std::vector<wxString>& sightLineTypes();

// The pen style a line type is drawn with; nothing for a text outside the
// vocabulary, which is kept and saved as it is but drawn as no line.
std::optional<DrawStyle> sightLineStyle(const wxString& lineType);

class SightLines {
public:
    // Project start, finish and data date lines shown, dotted; today's line
    // hidden; major lines every year (short dash), minor every month
    // (dotted); non-work colours black.
    SightLines() = default;

    // The sight lines of a new layout: the defaults with the non-work
    // background RGB 250,250,250 and border RGB 242,242,242.
    static SightLines forNewLayout();

    wxColour nonWorkBackgroundColour() const { return nonWorkBackground_; }
    void setNonWorkBackgroundColour(const wxColour& c) { nonWorkBackground_ = c; }
    wxColour nonWorkBorderColour() const { return nonWorkBorder_; }
    void setNonWorkBorderColour(const wxColour& c) { nonWorkBorder_ = c; }

    wxColour projectStartLineColour() const { return projectStartColour_; }
    void setProjectStartLineColour(const wxColour& c) { projectStartColour_ = c; }
    wxString projectStartLineType() const { return projectStartType_; }
    void setProjectStartLineType(const wxString& t) { projectStartType_ = t; }

    wxColour projectFinishLineColour() const { return projectFinishColour_; }
    void setProjectFinishLineColour(const wxColour& c) { projectFinishColour_ = c; }
    wxString projectFinishLineType() const { return projectFinishType_; }
    void setProjectFinishLineType(const wxString& t) { projectFinishType_ = t; }

    wxColour dataDateLineColour() const { return dataDateColour_; }
    void setDataDateLineColour(const wxColour& c) { dataDateColour_ = c; }
    wxString dataDateLineType() const { return dataDateType_; }
    void setDataDateLineType(const wxString& t) { dataDateType_ = t; }

    wxColour todayLineColour() const { return todayColour_; }
    void setTodayLineColour(const wxColour& c) { todayColour_ = c; }
    wxString todayLineType() const { return todayType_; }
    void setTodayLineType(const wxString& t) { todayType_ = t; }

    wxString majorLineType() const { return majorType_; }
    void setMajorLineType(const wxString& t) { majorType_ = t; }
    wxString minorLineType() const { return minorType_; }
    void setMinorLineType(const wxString& t) { minorType_ = t; }
    wxColour majorColour() const { return majorColour_; }
    void setMajorColour(const wxColour& c) { majorColour_ = c; }
    wxColour minorColour() const { return minorColour_; }
    void setMinorColour(const wxColour& c) { minorColour_ = c; }

    // The lighter shading drawn with the data date line: red, green and
    // blue each plus 100, at most 255; opaque.
    wxColour lightDataDateColour() const;

    // Appends a "sightlines" element with every setting; flags "on"/"off".
    // True.
    bool save(TiXmlElement& layout) const;

    // Reads a "sightlines" element. Files older than 0.20 carry only the
    // non-work colours; the line settings keep their values. From 0.20 on a
    // finish or today line lacking any of its three attributes is hidden
    // with its default colour and type, and a missing data date line type
    // is "Solid". A missing spread or unit keeps its value; a unit that is
    // no unit word throws ValueConversionError and changes nothing. True
    // otherwise.
    bool load(const TiXmlElement& sightlines, const QuorviaVersion& version);

    bool operator==(const SightLines& other) const;
    bool operator!=(const SightLines& other) const { return !(*this == other); }

    bool projectStartShown = true;
    bool projectFinishShown = true;
    bool dataDateShown = true;
    bool todayShown = false;
    bool majorShown = true;
    bool minorShown = true;
    // Lines at every spread-th boundary of their unit.
    int32_t majorSpread = 1;
    int32_t minorSpread = 1;
    schedule::BaseUnit majorUnit = schedule::Year;
    schedule::BaseUnit minorUnit = schedule::Month;

private:
    wxColour nonWorkBackground_{0, 0, 0};
    wxColour nonWorkBorder_{0, 0, 0};
    wxColour projectStartColour_{0, 174, 250};
    wxString projectStartType_{"Dotted"};
    wxColour projectFinishColour_{213, 95, 74};
    wxString projectFinishType_{"Dotted"};
    wxColour dataDateColour_{110, 170, 110};
    wxString dataDateType_{"Dotted"};
    wxColour todayColour_{164, 173, 147};
    wxString todayType_{"Dotted"};
    wxString majorType_{"Short Dash"};
    wxString minorType_{"Dotted"};
    wxColour majorColour_{255, 128, 0};
    wxColour minorColour_{255, 166, 77};
};
