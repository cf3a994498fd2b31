// The activity table settings of a layout: its columns, left to right, the
// look of the column header row and the indentation per grouping level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/colour.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "layout/column.h"
#include "layout/fontdescription.h"
#include "layout/tablecell.h"

class Activity;
class ProjectContext;
class QuorviaVersion;
class Storepoint;
class TiXmlElement;

class TableManager {
public:
    enum VerticalAlignment : int32_t { VCentre = 1, VTop = 3, VBottom = 4 };
    enum HorizontalAlignment : int32_t { HLeft = 0, HCentre = 1, HRight = 2 };

    // The columns ID (50), Description (200), "Original\nDuration" (65),
    // Start (65) and Finish (65); the header in Arial 8 point, RGB
    // 115,115,115 on RGB 236,236,236, centred both ways; nest padding 5.
    TableManager();

    // The project whose dates, codes and calendars the cells show; not
    // owned. A layout binds its table to its own project.
    ProjectContext* project() const { return project_; }
    void setProject(ProjectContext* project) { project_ = project; }

    // The cell of an activity row: `activity` as `storepoint` (the row's
    // storepoint; its schedule gives calendars, cost accounts and
    // relationship ends) holds it. Dates follow the project's base unit and
    // the active layout's date format; activity codes come from the
    // schedule the active layout shows.
    TableCell cellText(const Column& column, const std::shared_ptr<Storepoint>& storepoint,
                       const Activity& activity) const;
    TableCell cellText(const ViewableColumn& column, const std::shared_ptr<Storepoint>& storepoint,
                       const Activity& activity) const
    {
        return cellText(column.column, storepoint, activity);
    }
    // The cell of a group heading row summing up the group's activities,
    // with the calendars of the schedule the active layout shows. Every
    // kind is an empty cell for an empty group.
    TableCell groupCellText(ColumnKind kind, const std::vector<const Activity*>& activities) const;

    // Appends copies of the columns, left to right, to `out` (which is not
    // cleared). True.
    bool getColumns(std::vector<ViewableColumn>& out) const;
    const std::vector<ViewableColumn>& columns() const { return columns_; }
    // These columns, left to right, in place of the shown ones.
    void setColumns(const std::vector<ViewableColumn>& columns) { columns_ = columns; }

    // The first column equal to it.
    std::optional<ViewableColumn> findColumn(const Column& column) const;
    // Removes the first equal column; false when none matches.
    bool removeColumn(const Column& column);
    // Places the column, with its name and width, right before (after) the
    // target, removing every column equal to it first; with the end
    // placeholder as target it goes last. Placing a column on itself
    // changes nothing and succeeds; a target that is neither shown nor the
    // end placeholder changes nothing and fails.
    bool moveColumn(const ViewableColumn& column, const Column& target);
    bool moveColumnAfter(const ViewableColumn& column, const Column& target);
    // Of the first equal column; false when none matches.
    bool setColumnName(const Column& column, const wxString& name);
    bool setColumnWidth(const Column& column, int width);

    // The widths are summed left to right, each step cut toward zero.

    // The columns' sum, plus the nest padding for each shown grouping level
    // (the shown code options of the project's active layout), plus 1.
    int totalWidth(std::size_t shownCodeLevels) const;
    // The sum up to and including the column that brings it to `limit`.
    int widthWithin(int limit) const;
    // The number of columns summed by widthWithin.
    int columnsWithin(int limit) const;

    wxColour backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(const wxColour& colour) { backgroundColour_ = colour; }
    wxColour fontColour() const { return fontColour_; }
    bool setFontColour(const wxColour& colour)
    {
        fontColour_ = colour;
        return true;
    }
    const FontDescription& font() const { return font_; }
    void setFont(const FontDescription& font) { font_ = font; }
    int32_t nestPadding() const { return nestPadding_; }
    void setNestPadding(int32_t padding) { nestPadding_ = padding; }
    int32_t verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(int32_t alignment) { verticalAlignment_ = alignment; }
    int32_t horizontalAlignment() const { return horizontalAlignment_; }
    void setHorizontalAlignment(int32_t alignment) { horizontalAlignment_ = alignment; }

    // Appends "tablemanager" ("nest_padding", "bgcolor", "fontcolor",
    // "use_point_sizing", "valign", "halign"; children "viewablecolumns" and
    // "clcfont"). True.
    bool save(TiXmlElement& parent) const;
    // Reads the element's "tablemanager" child, or the element itself when
    // it has none. Files up to 0.30 without "use_point_sizing" held the
    // header font size in pixels; files before 0.30 wrote "~" for a line
    // break in header texts, and before 0.53 named the current-date columns
    // Early Start and Early Finish. Columns are replaced only when the file
    // lists at least one; a missing "clcfont" keeps the font. True.
    bool load(const TiXmlElement& element, const QuorviaVersion& version);

    // The project is not compared.
    bool operator==(const TableManager& other) const;
    bool operator!=(const TableManager& other) const { return !(*this == other); }

private:
    bool place(const ViewableColumn& column, const Column& target, bool after);
    std::vector<ViewableColumn>::iterator find(const Column& column);

    wxString dateText(const boost::posix_time::ptime& t) const;

    ProjectContext* project_ = nullptr;
    std::vector<ViewableColumn> columns_;
    wxColour backgroundColour_;
    FontDescription font_;
    wxColour fontColour_;
    int32_t nestPadding_ = 5;
    int32_t verticalAlignment_ = VCentre;
    int32_t horizontalAlignment_ = HCentre;
};
