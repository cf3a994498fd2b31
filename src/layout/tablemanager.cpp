/*
 * Holds an ordered list of table columns and the styling of their header, edits and measures the
 * list, and carries both to and from XML. Lookups compare column keys and take the first match, so
 * titles and widths play no part in finding a column. Both move calls share one placing routine,
 * and the three measures share one rounding step, which keeps their sums alike. Loading translates
 * older files by version and keeps the present value of most settings the file leaves out.
 */
#include "layout/tablemanager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"
#include "model/quorviaversion.h"

namespace {

// "%.5f" in the C locale.
std::string widthText(double width)
{
    // The largest double in fixed notation has 309 digits before the point; with sign, point and 5
    // decimals that makes 316 characters, so the buffer holds any finite width.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, width, std::chars_format::fixed, 5);
    if (result.ec != std::errc())
        return "0.00000";
    return std::string(buffer, result.ptr);
}

// One step of the width walks: the whole part of sum plus width, cut
// toward zero and kept within int.
int64_t addWidth(int64_t sum, double width)
{
    // Cutting at every step differs from cutting the total: widths 50.6 and 50.6 give 50, then
    // 100, where the plain sum of 101.2 would give 101. A width that is not finite counts as 0,
    // and the clamp precedes the cast because converting an out-of-range double is undefined.
    const double next = std::trunc(static_cast<double>(sum) + (std::isfinite(width) ? width : 0));
    return static_cast<int64_t>(
        std::clamp<double>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int toInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Null for a code without a word makes save leave the attribute out. The words must stay the ones
// load compares with.
const char* valignText(int32_t code)
{
    switch (code) {
        case TableManager::VCentre:
            return "center";
        case TableManager::VTop:
            return "top";
        case TableManager::VBottom:
            return "bottom";
        default:
            return nullptr;
    }
}

const char* halignText(int32_t code)
{
    switch (code) {
        case TableManager::HLeft:
            return "left";
        case TableManager::HCentre:
            return "center";
        case TableManager::HRight:
            return "right";
        default:
            return nullptr;
    }
}

}  // namespace

TableManager::TableManager()
    : columns_{{Column(ColumnKind::Id), "ID", 50},
               {Column(ColumnKind::Description), "Description", 200},
               {Column(ColumnKind::OriginalDuration), "Original\nDuration", 65},
               {Column(ColumnKind::CurrentStart), "Start", 65},
               {Column(ColumnKind::CurrentFinish), "Finish", 65}},
      backgroundColour_(236, 236, 236),
      fontColour_(115, 115, 115)
{
    font_.face = "Arial";
    font_.points = 8;
}

bool TableManager::getColumns(std::vector<ViewableColumn>& out) const
{
    out.insert(out.end(), columns_.begin(), columns_.end());
    return true;
}

// The iterator holds only until columns_ next changes, which is why place searches again after
// erasing.
std::vector<ViewableColumn>::iterator TableManager::find(const Column& column)
{
    return std::find_if(columns_.begin(), columns_.end(),
                        [&](const ViewableColumn& c) { return c.column == column; });
}

std::optional<ViewableColumn> TableManager::findColumn(const Column& column) const
{
    const auto it = std::find_if(columns_.begin(), columns_.end(),
                                 [&](const ViewableColumn& c) { return c.column == column; });
    if (it == columns_.end())
        return std::nullopt;
    return *it;
}

bool TableManager::removeColumn(const Column& column)
{
    const auto it = find(column);
    if (it == columns_.end())
        return false;
    columns_.erase(it);
    return true;
}

bool TableManager::place(const ViewableColumn& column, const Column& target, bool after)
{
    // Has to come first: further down the column would be erased and, being its own target, could
    // no longer be found.
    if (column.column == target)
        return true;
    // Checked before anything is erased, so a failed move leaves the list as it was.
    if (find(target) == columns_.end() && target != Column::end())
        return false;
    columns_.erase(
        std::remove_if(columns_.begin(), columns_.end(),
                       [&](const ViewableColumn& c) { return c.column == column.column; }),
        columns_.end());
    // The erase spared the target, so not finding it now means it is the end placeholder. From A,
    // B, C, moving C before A gives C, A, B, and after A gives A, C, B. A column that was not
    // shown is simply added.
    auto at = find(target);
    if (at == columns_.end())
        columns_.push_back(column);
    else
        columns_.insert(after ? at + 1 : at, column);
    return true;
}

bool TableManager::moveColumn(const ViewableColumn& column, const Column& target)
{
    return place(column, target, false);
}

bool TableManager::moveColumnAfter(const ViewableColumn& column, const Column& target)
{
    return place(column, target, true);
}

bool TableManager::setColumnName(const Column& column, const wxString& name)
{
    const auto it = find(column);
    if (it == columns_.end())
        return false;
    it->name = name;
    return true;
}

bool TableManager::setColumnWidth(const Column& column, int width)
{
    const auto it = find(column);
    if (it == columns_.end())
        return false;
    it->width = width;
    return true;
}

int TableManager::totalWidth(std::size_t shownCodeLevels) const
{
    int64_t sum = 0;
    for (const ViewableColumn& c : columns_)
        sum = addWidth(sum, c.width);
    // The cap of 1048576 levels keeps the product with a 32-bit padding within 64 bits. The
    // default columns and two levels give 445 + 2 * 5 + 1 = 456.
    const auto levels = static_cast<int64_t>(std::min<std::size_t>(shownCodeLevels, 1u << 20));
    return toInt(sum + int64_t{nestPadding_} * levels + 1);
}

int TableManager::widthWithin(int limit) const
{
    int64_t sum = 0;
    for (const ViewableColumn& c : columns_) {
        sum = addWidth(sum, c.width);
        // Tested after adding, so the default columns with a limit of 100 give 250. A limit of 0
        // still takes the first column, and one out of reach gives the whole sum.
        if (sum >= limit)
            break;
    }
    return toInt(sum);
}

int TableManager::columnsWithin(int limit) const
{
    int64_t sum = 0;
    int count = 0;
    for (const ViewableColumn& c : columns_) {
        sum = addWidth(sum, c.width);
        ++count;
        // This stop test must match the one in widthWithin, or count and width would describe
        // different columns. The default columns with a limit of 100 give 2.
        if (sum >= limit)
            break;
    }
    return count;
}

bool TableManager::save(TiXmlElement& parent) const
{
    TiXmlElement element("tablemanager");
    setAttribute(element, "nest_padding", wholeText(nestPadding_));

    TiXmlElement list("viewablecolumns");
    for (const ViewableColumn& c : columns_) {
        TiXmlElement e("viewablecol");
        setAttribute(e, "listitemtype", fileText(columnKindName(c.column.kind)));
        setAttribute(e, "extra", fileText(c.column.extra));
        setAttribute(e, "name", fileText(c.name));
        setAttribute(e, "width", widthText(c.width));
        // TinyXML inserts a copy, so each element must be complete before it is added to its
        // parent.
        list.InsertEndChild(e);
    }
    element.InsertEndChild(list);

    setAttribute(element, "bgcolor", colourToString(backgroundColour_));
    setAttribute(element, "fontcolor", colourToString(fontColour_));

    TiXmlElement font("clcfont");
    writeFont(font, font_);
    element.InsertEndChild(font);

    // Tells load that the font size is in points already and must not be converted.
    setAttribute(element, "use_point_sizing", "true");
    if (const char* text = valignText(verticalAlignment_))
        setAttribute(element, "valign", text);
    if (const char* text = halignText(horizontalAlignment_))
        setAttribute(element, "halign", text);

    parent.InsertEndChild(element);
    return true;
}

bool TableManager::load(const TiXmlElement& element, const QuorviaVersion& version)
{
    const TiXmlElement* child = element.FirstChildElement("tablemanager");
    const TiXmlElement& e = child ? *child : element;

    if (const auto text = attributeText(e, "nest_padding"))
        nestPadding_ = parseWholeLenient(*text);
    // Unlike the padding, the colours are assigned even when their attribute is missing; empty
    // text is parsed then.
    backgroundColour_ = colourFromString(attributeText(e, "bgcolor").value_or(""));
    fontColour_ = colourFromString(attributeText(e, "fontcolor").value_or(""));

    if (const TiXmlElement* font = e.FirstChildElement("clcfont")) {
        // For old pixel sizes, adding a half before cutting rounds to the nearest point: 11 pixels
        // give 8.25 + 0.5, cut to 8. The clamp keeps the cast within int.
        font_ = readFont(*font);
        // Older files held the size in pixels of a 96 dpi screen.
        if (version <= wxString("0.30") && !attributeText(e, "use_point_sizing"))
            font_.points = static_cast<int>(
                std::trunc(std::clamp(font_.points / 1.3333333333333333 + 0.5, -1e9, 1e9)));
    }

    // An unknown word matches no branch and keeps the present alignment; halign works the same
    // way.
    if (const auto text = attributeText(e, "valign")) {
        if (*text == "center")
            verticalAlignment_ = VCentre;
        else if (*text == "top")
            verticalAlignment_ = VTop;
        else if (*text == "bottom")
            verticalAlignment_ = VBottom;
    }
    if (const auto text = attributeText(e, "halign")) {
        if (*text == "left")
            horizontalAlignment_ = HLeft;
        else if (*text == "center")
            horizontalAlignment_ = HCentre;
        else if (*text == "right")
            horizontalAlignment_ = HRight;
    }

    const TiXmlElement* list = e.FirstChildElement("viewablecolumns");
    if (list && list->FirstChildElement("viewablecol")) {
        columns_.clear();
        for (const TiXmlElement* c = list->FirstChildElement("viewablecol"); c;
             c = c->NextSiblingElement("viewablecol")) {
            ViewableColumn column;
            wxString kindName = textFromFile(attributeText(*c, "listitemtype").value_or(""));
            // The extra text may stand under either name; "activitycode" wins when both are
            // present, while save writes only "extra".
            if (const auto extra = attributeText(*c, "activitycode"))
                column.column.extra = textFromFile(*extra);
            else if (const auto extra = attributeText(*c, "extra"))
                column.column.extra = textFromFile(*extra);
            // Older files called the current-date columns by these names.
            if (version < wxString("0.53")) {
                // Must happen before the name is turned into a kind, and only for old files, since
                // later ones have these names taken as they stand.
                if (kindName == "Early Start")
                    kindName = "Current Start";
                else if (kindName == "Early Finish")
                    kindName = "Current Finish";
            }
            column.column.kind = columnKindFromName(kindName);
            column.name = textFromFile(attributeText(*c, "name").value_or(""));
            if (version < wxString("0.30"))
                column.name.Replace("~", "\n");
            column.width = parseRealLenient(attributeText(*c, "width").value_or(""));
            // Equal columns are kept as listed; renaming, resizing and removing then act on the
            // first, while a move drops them all.
            columns_.push_back(column);
        }
    }
    return true;
}

bool TableManager::operator==(const TableManager& other) const
{
    // The vectors compare element by element, so differing columns or a different count make the
    // tables unequal.
    return columns_ == other.columns_ && backgroundColour_ == other.backgroundColour_ &&
           font_ == other.font_ && fontColour_ == other.fontColour_ &&
           nestPadding_ == other.nestPadding_ && verticalAlignment_ == other.verticalAlignment_ &&
           horizontalAlignment_ == other.horizontalAlignment_;
}
