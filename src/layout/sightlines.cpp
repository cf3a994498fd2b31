/*
 * Holds the sight-line settings' file form, line-type vocabulary and comparison. save() writes
 * each setting as one attribute of a "sightlines" element. load() reads the same attributes back
 * into a copy of the object and assigns the copy only at the end, so a throw on the way leaves the
 * object untouched. Line types travel as plain text and become a pen style only when
 * sightLineStyle() looks them up by position in the list from sightLineTypes(). A new setting has
 * to be added to save(), load() and operator== together.
 */
#include "layout/sightlines.h"

#include <algorithm>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/numbertext.h"
#include "layout/unitword.h"
#include "layout/xmltext.h"
#include "model/quorviaversion.h"

namespace {

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

// The fallback applies only when attributeText() yields nothing. With the default empty fallback,
// a missing flag compares unequal to "on" and so reads as hidden.
std::string attributeOr(const TiXmlElement& element, const char* name, const char* absent = "")
{
    return attributeText(element, name).value_or(absent);
}

// Tests presence only: TinyXML returns a null pointer for a missing attribute, so one that is
// present with an empty value still counts.
bool hasAll(const TiXmlElement& element, const char* a, const char* b, const char* c)
{
    return element.Attribute(a) && element.Attribute(b) && element.Attribute(c);
}

}  // namespace

const std::vector<wxString>& sightLineTypes()
{
    // Built once, on the first call. The order is also the index into the styles array of
    // sightLineStyle(), so an entry added or moved here needs the same change there.
    static const std::vector<wxString> types = {"Solid", "Dotted", "Short Dash", "Long Dash",
                                                "Dot Dash"};
    return types;
}

std::optional<DrawStyle> sightLineStyle(const wxString& lineType)
{
    // Runs parallel to sightLineTypes(): "Short Dash" is found at index 2, and styles[2] is
    // ShortDash. If this array were shorter than the list, the lookup below would read past its
    // end.
    static const DrawStyle styles[] = {DrawStyle::Solid, DrawStyle::Dot, DrawStyle::ShortDash,
                                       DrawStyle::LongDash, DrawStyle::DotDash};
    const auto& types = sightLineTypes();
    // The match is exact, case included, so "solid" finds nothing and yields no style.
    const auto it = std::find(types.begin(), types.end(), lineType);
    if (it == types.end())
        return std::nullopt;
    return styles[it - types.begin()];
}

SightLines SightLines::forNewLayout()
{
    SightLines lines;
    lines.setNonWorkBackgroundColour(wxColour(250, 250, 250));
    lines.setNonWorkBorderColour(wxColour(242, 242, 242));
    return lines;
}

wxColour SightLines::lightDataDateColour() const
{
    auto lighter = [](unsigned char channel) {
        // The sum is an int, so it can pass 255 and is capped before narrowing. The default data
        // date colour 110, 170, 110 becomes 210, 255, 210; uncapped, the green 270 would wrap to
        // 14.
        return static_cast<unsigned char>(std::min(channel + 100, 255));
    };
    return wxColour(lighter(dataDateColour_.Red()), lighter(dataDateColour_.Green()),
                    lighter(dataDateColour_.Blue()), 255);
}

bool SightLines::save(TiXmlElement& layout) const
{
    // Hidden lines are written with their colour and type too, so showing a line again after a
    // reload brings back its look.
    TiXmlElement e("sightlines");
    setAttribute(e, "projectstart", onOff(projectStartShown));
    setAttribute(e, "projectstartcolor", colourToString(projectStartColour_));
    setAttribute(e, "projectstartlinetype", fileText(projectStartType_));
    setAttribute(e, "projectfinish", onOff(projectFinishShown));
    setAttribute(e, "projectfinishcolor", colourToString(projectFinishColour_));
    setAttribute(e, "projectfinishlinetype", fileText(projectFinishType_));
    setAttribute(e, "datadate", onOff(dataDateShown));
    setAttribute(e, "datadatecolor", colourToString(dataDateColour_));
    setAttribute(e, "datadatelinetype", fileText(dataDateType_));
    setAttribute(e, "today", onOff(todayShown));
    setAttribute(e, "todaycolor", colourToString(todayColour_));
    setAttribute(e, "todaylinetype", fileText(todayType_));
    setAttribute(e, "major", onOff(majorShown));
    setAttribute(e, "majorspread", wholeText(majorSpread));
    setAttribute(e, "majorlinetype", fileText(majorType_));
    setAttribute(e, "majorunit", unitWordText(majorUnit));
    setAttribute(e, "majorcolor", colourToString(majorColour_));
    setAttribute(e, "minor", onOff(minorShown));
    setAttribute(e, "minorspread", wholeText(minorSpread));
    setAttribute(e, "minorlinetype", fileText(minorType_));
    setAttribute(e, "minorunit", unitWordText(minorUnit));
    setAttribute(e, "minorcolor", colourToString(minorColour_));
    setAttribute(e, "nonworkbackground", colourToString(nonWorkBackground_));
    setAttribute(e, "nonworkborder", colourToString(nonWorkBorder_));
    // TinyXML inserts a copy of the element, so the local one may go out of scope, but each
    // attribute has to be set before this call.
    layout.InsertEndChild(e);
    return true;
}

bool SightLines::load(const TiXmlElement& e, const QuorviaVersion& version)
{
    // Read into a copy: a unit that fails leaves these settings as they were.
    SightLines r(*this);
    if (version >= wxString("0.20")) {
        // Only the exact text "on" shows a line; any other text, or a missing attribute, hides it.
        r.projectStartShown = attributeOr(e, "projectstart") == "on";
        r.projectStartColour_ = colourFromString(attributeOr(e, "projectstartcolor"));
        r.projectStartType_ = textFromFile(attributeOr(e, "projectstartlinetype", "Dotted"));

        // The three attributes count as a unit: projectfinish="on" without a colour is ignored and
        // the line is hidden.
        if (hasAll(e, "projectfinish", "projectfinishcolor", "projectfinishlinetype")) {
            r.projectFinishShown = attributeOr(e, "projectfinish") == "on";
            r.projectFinishColour_ = colourFromString(attributeOr(e, "projectfinishcolor"));
            r.projectFinishType_ = textFromFile(attributeOr(e, "projectfinishlinetype"));
        } else {
            // These are fixed values, not the ones the object held before the load. Colour and
            // type repeat the member initialisers in the class, so a changed default has to be
            // changed here as well.
            r.projectFinishShown = false;
            r.projectFinishColour_ = wxColour(213, 95, 74);
            r.projectFinishType_ = "Dotted";
        }

        r.dataDateShown = attributeOr(e, "datadate") == "on";
        r.dataDateColour_ = colourFromString(attributeOr(e, "datadatecolor"));
        r.dataDateType_ = textFromFile(attributeOr(e, "datadatelinetype", "Solid"));

        // The same all-or-nothing rule as for the finish line, with today's own defaults.
        if (hasAll(e, "today", "todaycolor", "todaylinetype")) {
            r.todayShown = attributeOr(e, "today") == "on";
            r.todayColour_ = colourFromString(attributeOr(e, "todaycolor"));
            r.todayType_ = textFromFile(attributeOr(e, "todaylinetype"));
        } else {
            r.todayShown = false;
            r.todayColour_ = wxColour(164, 173, 147);
            r.todayType_ = "Dotted";
        }

        r.majorShown = attributeOr(e, "major") == "on";
        // A missing spread keeps the value copied from the object being loaded, which need not be
        // the default.
        if (const auto spread = attributeText(e, "majorspread"))
            r.majorSpread = parseWholeLenient(*spread);
        r.majorType_ = textFromFile(attributeOr(e, "majorlinetype"));
        if (const auto unit = attributeText(e, "majorunit"))
            r.majorUnit = parseUnitWord(*unit);
        r.majorColour_ = colourFromString(attributeOr(e, "majorcolor"));

        r.minorShown = attributeOr(e, "minor") == "on";
        if (const auto spread = attributeText(e, "minorspread"))
            r.minorSpread = parseWholeLenient(*spread);
        r.minorType_ = textFromFile(attributeOr(e, "minorlinetype"));
        // By now the other lines have been read into the copy; a throw from this unit discards all
        // of them together.
        if (const auto unit = attributeText(e, "minorunit"))
            r.minorUnit = parseUnitWord(*unit);
        r.minorColour_ = colourFromString(attributeOr(e, "minorcolor"));
    }
    // Outside the version test, because files older than 0.20 carry these two colours as well.
    r.nonWorkBackground_ = colourFromString(attributeOr(e, "nonworkbackground"));
    r.nonWorkBorder_ = colourFromString(attributeOr(e, "nonworkborder"));
    *this = r;
    return true;
}

// Colours and types count even for hidden lines. Types compare as text, so two different unknown
// types are unequal although neither is drawn.
bool SightLines::operator==(const SightLines& o) const
{
    return projectStartShown == o.projectStartShown && projectFinishShown == o.projectFinishShown &&
           dataDateShown == o.dataDateShown && todayShown == o.todayShown &&
           majorShown == o.majorShown && minorShown == o.minorShown &&
           majorSpread == o.majorSpread && minorSpread == o.minorSpread &&
           majorUnit == o.majorUnit && minorUnit == o.minorUnit &&
           nonWorkBackground_ == o.nonWorkBackground_ && nonWorkBorder_ == o.nonWorkBorder_ &&
           projectStartColour_ == o.projectStartColour_ &&
           projectStartType_ == o.projectStartType_ &&
           projectFinishColour_ == o.projectFinishColour_ &&
           projectFinishType_ == o.projectFinishType_ && dataDateColour_ == o.dataDateColour_ &&
           dataDateType_ == o.dataDateType_ && todayColour_ == o.todayColour_ &&
           todayType_ == o.todayType_ && majorType_ == o.majorType_ && minorType_ == o.minorType_ &&
           majorColour_ == o.majorColour_ && minorColour_ == o.minorColour_;
}
