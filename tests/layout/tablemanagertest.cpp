/*
 * Checks the table layout settings: the names and keys of column kinds, the width sums, the moving
 * and editing of columns, and the XML form. The editing tests start from the default TableManager,
 * whose five columns serve as the baseline, and run their steps on one object, so later
 * expectations depend on the order of the earlier moves. The XML tests write a table and read it
 * back, or load small hand-written elements together with a file version. That version decides
 * which repairs the reader applies to older files, so those tests try versions on both sides of
 * each boundary.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/text.h"
#include "layout/tablemanager.h"
#include "model/quorviaversion.h"
#include "xmlfixture.h"

namespace tablemanagertest {

using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

static void PrintTo(const wxString& s, std::ostream* out)
{
    *out << '"' << qrv::toUtf8(s) << '"';
}

namespace {

// Lies past the boundaries tried in OlderFileRepairs (0.30 and 0.53), so loads with this version
// are expected to take the values as they are written.
const QuorviaVersion kCurrent("0.54");

// Reduces the columns to their kinds in display order, so that order can be compared without
// names, widths or extras.
std::vector<ColumnKind> kindsOf(const TableManager& t)
{
    std::vector<ColumnKind> kinds;
    for (const ViewableColumn& c : t.columns())
        kinds.push_back(c.column.kind);
    return kinds;
}

// Builds a table whose columns have just the given widths, by emptying the default table and
// appending one column for each width. An empty list therefore gives a table with no columns.
TableManager withWidths(std::initializer_list<double> widths)
{
    TableManager t;
    // The loop runs over a copy because removeColumn changes the table's own list, which would
    // upset an iteration over t.columns() itself.
    for (const ViewableColumn& c : std::vector<ViewableColumn>(t.columns()))
        t.removeColumn(c.column);
    int i = 0;
    // Each column gets its own extra, "c0", "c1" and so on. With equal extras the second call
    // would name a column already shown and move it instead of adding another.
    for (double w : widths)
        t.moveColumn(
            ViewableColumn(Column(ColumnKind::ActivityCode, wxString::Format("c%d", i++)), "", w),
            Column::end());
    return t;
}

}  // namespace

// Ties each kind's number, display name and key together in both directions. The numbers are
// written out instead of the enumerators, so reordering the enumeration makes this test fail.
TEST(ColumnKind, NamesAndKeys)
{
    const struct {
        int kind;
        const char* name;
        const char* key;
    } kTable[] = {
        {0, "ID", "id"},
        {1, "Constraint", "contraint"},
        {2, "Storepoint", "storepoint"},
        {3, "Description", "description"},
        {4, "Original Duration", "duration"},
        {5, "Duration At Completion", "duration-at-completion"},
        {6, "Actual Duration", "actual-duration"},
        {7, "Current Start", "current-start"},
        {8, "Current Finish", "current-finish"},
        {9, "Actual Start", "actual-start"},
        {10, "Actual Finish", "actual-finish"},
        {11, "Early Start", "early-start"},
        {12, "Early Finish", "early-finish"},
        {13, "Late Start", "late-start"},
        {14, "Late Finish", "late-finish"},
        {15, "Activity Type", "type"},
        {16, "Budgeted Cost", "budgeted-cost"},
        {17, "Cost To Date", "cost-to-date"},
        {18, "Calendar", "calendar"},
        {19, "Cost Account", "cost-account"},
        {20, "Cost To Complete", "cost-to-complete"},
        {21, "Free Float", "free-float"},
        {22, "Total Float", "total-float"},
        {23, "Remaining Duration", "remaining-duration"},
        {24, "Percent Complete", "percent-complete"},
        {25, "Original Percent Complete", "original-percent-complete"},
        {26, "Predecessors", "predecessors"},
        {27, "Successors", "successors"},
        {29, "Activity Code", "activity-code"},
        {30, "Blank", "blank"},
        {31, "Unassigned Type", "unassigned"},
    };
    // Each row is checked both ways, so two kinds sharing a name or a key would fail on the way
    // back to the kind.
    for (const auto& row : kTable) {
        const auto kind = static_cast<ColumnKind>(row.kind);
        EXPECT_EQ(columnKindName(kind), row.name);
        EXPECT_EQ(columnKindKey(kind), row.key);
        EXPECT_EQ(columnKindFromName(row.name), kind);
        EXPECT_EQ(columnKindFromKey(row.key), kind);
    }
    // Number 28 is missing from the table above and, like -1, has no name of its own. "Error"
    // stands in for both, and reading "Error" back gives Unassigned.
    EXPECT_EQ(columnKindName(static_cast<ColumnKind>(28)), "Error");
    EXPECT_EQ(columnKindName(static_cast<ColumnKind>(-1)), "Error");
    // Two further names are accepted on reading only: these kinds are written as "Original
    // Duration" and "Calendar".
    EXPECT_EQ(columnKindFromName("Duration"), ColumnKind::OriginalDuration);
    EXPECT_EQ(columnKindFromName("Calendar ID"), ColumnKind::Calendar);
    // Names and keys are matched exactly, including case. "id" is a key and not a name, "ID" is a
    // name and not a key, and text that matches nothing becomes Unassigned instead of failing.
    EXPECT_EQ(columnKindFromName("id"), ColumnKind::Unassigned);
    EXPECT_EQ(columnKindFromName("Error"), ColumnKind::Unassigned);
    EXPECT_EQ(columnKindFromKey("constraint"), ColumnKind::Unassigned);
    EXPECT_EQ(columnKindFromKey("ID"), ColumnKind::Unassigned);
}

// Separates two sums: totalWidth covers the whole table plus spacing, while widthWithin and
// columnsWithin stop once a limit is reached.
TEST(TableManager, Widths)
{
    const TableManager defaults;
    // The five default widths add up to 445. totalWidth adds 1 to that and its argument once per
    // column, so an argument of 2 gives 445 + 1 + 5 * 2 = 456.
    EXPECT_EQ(defaults.totalWidth(0), 446);
    EXPECT_EQ(defaults.totalWidth(2), 456);
    // The column that crosses the limit counts in full. The first is 50 wide, which is short of
    // 100, so the next one of 200 is added and the result is 250 over two columns. Even a limit of
    // 0 takes in the first column.
    EXPECT_EQ(defaults.widthWithin(100), 250);
    EXPECT_EQ(defaults.columnsWithin(100), 2);
    EXPECT_EQ(defaults.widthWithin(0), 50);
    EXPECT_EQ(defaults.columnsWithin(0), 1);
    EXPECT_EQ(defaults.widthWithin(10000), 445);
    EXPECT_EQ(defaults.columnsWithin(10000), 5);

    // Each step is cut toward zero: 10.6 + 10.6 is 20.
    const TableManager fractions = withWidths({10.6, 10.6});
    // The running sum goes 10.6 to 10, then 20.6 to 20. Cutting only once at the end would turn
    // 21.2 into 21. The total below is 21 because of the extra 1.
    EXPECT_EQ(fractions.widthWithin(1000), 20);
    EXPECT_EQ(fractions.totalWidth(0), 21);

    const TableManager none = withWidths({});
    EXPECT_EQ(none.widthWithin(100), 0);
    EXPECT_EQ(none.columnsWithin(100), 0);
    EXPECT_EQ(none.totalWidth(0), 1);

    // Absurd widths from a file stay within range.
    const TableManager huge = withWidths({1e300, 1e300});
    // Converting a double beyond the range of int is undefined in C++, so the sum has to be
    // limited before it becomes an int.
    EXPECT_EQ(huge.totalWidth(0), std::numeric_limits<int>::max());
}

// One table goes through a chain of edits, and each expected order builds on the one before.
TEST(TableManager, MovesAndEdits)
{
    using K = ColumnKind;
    TableManager t;
    // Takes a copy of the column, so it stays usable as an argument while the table's list is
    // rearranged.
    const ViewableColumn start = *t.findColumn(Column(K::CurrentStart));
    EXPECT_EQ(start.name, "Start");

    EXPECT_TRUE(t.moveColumn(start, Column(K::Id)));
    EXPECT_EQ(kindsOf(t), (std::vector<K>{K::CurrentStart, K::Id, K::Description,
                                          K::OriginalDuration, K::CurrentFinish}));

    // Moving a column before itself succeeds and changes nothing. A target that is not shown makes
    // either move return false, and the column must stay where it was instead of being taken out
    // first.
    const auto before = kindsOf(t);
    EXPECT_TRUE(t.moveColumn(start, Column(K::CurrentStart)));
    EXPECT_FALSE(t.moveColumn(start, Column(K::Calendar)));
    EXPECT_FALSE(t.moveColumnAfter(start, Column(K::ActivityCode, "Phase")));
    EXPECT_EQ(kindsOf(t), before);

    // A column not yet shown is added; a moved one carries its name and
    // width.
    const ViewableColumn phase(Column(K::ActivityCode, "Phase"), "Phase", 80);
    EXPECT_TRUE(t.moveColumn(phase, Column::end()));
    EXPECT_EQ(t.columns().back(), phase);
    // The column is found by its kind and extra, not by its name, so passing a renamed copy moves
    // the existing column and replaces its name.
    ViewableColumn renamed = start;
    renamed.name = "Begins";
    EXPECT_TRUE(t.moveColumnAfter(renamed, Column(K::CurrentFinish)));
    EXPECT_EQ(kindsOf(t), (std::vector<K>{K::Id, K::Description, K::OriginalDuration,
                                          K::CurrentFinish, K::CurrentStart, K::ActivityCode}));
    EXPECT_EQ(t.columns()[4].name, "Begins");
    EXPECT_TRUE(t.moveColumnAfter(phase, Column(K::Id)));
    EXPECT_EQ(t.columns()[1], phase);

    // Extra tells Activity Code columns apart, exactly.
    EXPECT_FALSE(t.findColumn(Column(K::ActivityCode, "phase")));
    EXPECT_FALSE(t.setColumnName(Column(K::ActivityCode, "Area"), "x"));
    EXPECT_TRUE(t.setColumnWidth(Column(K::ActivityCode, "Phase"), 120));
    EXPECT_TRUE(t.setColumnName(Column(K::Id), "Ident"));
    EXPECT_EQ(t.findColumn(Column(K::ActivityCode, "Phase"))->width, 120);
    EXPECT_EQ(t.columns()[0].name, "Ident");

    EXPECT_TRUE(t.removeColumn(Column(K::ActivityCode, "Phase")));
    EXPECT_FALSE(t.removeColumn(Column(K::ActivityCode, "Phase")));

    // getColumns appends to the vector it is given. The one element already there must survive,
    // hence the 1 in the expected size.
    std::vector<ViewableColumn> out{ViewableColumn()};
    EXPECT_TRUE(t.getColumns(out));
    EXPECT_EQ(out.size(), 1 + t.columns().size());
}

// Fixes the exact text that is written, then checks that a changed table survives writing and
// reading.
TEST(TableManager, WrittenAndReadBack)
{
    TableManager t;
    TiXmlElement layout("layout");
    EXPECT_TRUE(t.save(layout));
    const TiXmlElement* e = layout.FirstChildElement("tablemanager");
    ASSERT_TRUE(e);
    const std::string xml = printed(*e);
    // Only the opening tag is compared here, which also fixes the order of its attributes. The
    // first column and the font are checked separately below.
    EXPECT_EQ(xml.substr(0, xml.find("<viewablecolumns>")),
              "<tablemanager nest_padding=\"5\" bgcolor=\"rgb(236, 236, 236)\" "
              "fontcolor=\"rgb(115, 115, 115)\" use_point_sizing=\"true\" valign=\"center\" "
              "halign=\"center\">");
    EXPECT_EQ(printed(*e->FirstChildElement("viewablecolumns")->FirstChildElement()),
              "<viewablecol listitemtype=\"ID\" extra=\"\" name=\"ID\" width=\"50.00000\" />");
    EXPECT_EQ(printed(*e->FirstChildElement()->NextSiblingElement()),
              "<clcfont fontface=\"Arial\" fontpoint=\"8\" fontfamily=\"default\" "
              "fontstyle=\"normal\" fontweight=\"normal\" fontunderline=\"false\" />");

    // The settings are moved away from their defaults, so a value lost in writing or reading shows
    // up as a difference from a fresh table. The column brings umlauts and a line break, which
    // have to survive as attribute text, and a width that five decimals hold exactly.
    TableManager changed;
    changed.setVerticalAlignment(TableManager::VTop);
    changed.setHorizontalAlignment(TableManager::HRight);
    changed.setNestPadding(12);
    changed.setBackgroundColour(wxColour(1, 2, 3));
    changed.setFontColour(wxColour(4, 5, 6));
    changed.setFont(FontDescription{"Tahoma", 10, FontFamily::Swiss, FontStyle::Italic,
                                    FontWeight::Bold, true});
    changed.moveColumn(ViewableColumn(Column(ColumnKind::ActivityCode, wxString::FromUTF8("Bürö")),
                                      wxString::FromUTF8("Bürö\nCode"), 77.25),
                       Column(ColumnKind::Id));
    TiXmlElement written("layout");
    changed.save(written);
    TableManager read;
    EXPECT_TRUE(read.load(reparsed(written), kCurrent));
    EXPECT_EQ(read, changed);

    // The element itself may be given, and an alignment outside the table
    // is left out and keeps the reader's value.
    changed.setVerticalAlignment(7);
    TiXmlElement odd("layout");
    changed.save(odd);
    EXPECT_FALSE(odd.FirstChildElement()->Attribute("valign"));
    TableManager fromSelf;
    fromSelf.setVerticalAlignment(TableManager::VBottom);
    fromSelf.load(reparsed(*odd.FirstChildElement()), kCurrent);
    EXPECT_EQ(fromSelf.verticalAlignment(), TableManager::VBottom);
    EXPECT_EQ(fromSelf.horizontalAlignment(), TableManager::HRight);
}

// Loads an element with missing, unknown and malformed values. None of them makes the load fail:
// each falls back to a fixed value or leaves the present one.
TEST(TableManager, ReaderDefaultsAndLenientValues)
{
    TableManager t;
    t.load(parsed("<tablemanager valign='middle' halign='Left'>"
                  "<viewablecolumns>"
                  "<viewablecol listitemtype='Duration' name='D' width=' 12.75px'/>"
                  "<viewablecol listitemtype='Nonsense' activitycode='Old' extra='New' width='x'/>"
                  "<viewablecol listitemtype='Activity Code' extra='Area' width='-3e1'/>"
                  "</viewablecolumns></tablemanager>"),
           kCurrent);
    // Missing colours read as black; the font and padding stay.
    EXPECT_EQ(t.backgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(t.fontColour(), wxColour(0, 0, 0));
    EXPECT_EQ(t.font(), (FontDescription{"Arial", 8}));
    EXPECT_EQ(t.nestPadding(), 5);
    // Neither "middle" nor "Left" is accepted as an alignment, so both stay centred.
    EXPECT_EQ(t.verticalAlignment(), TableManager::VCentre);
    EXPECT_EQ(t.horizontalAlignment(), TableManager::HCentre);
    ASSERT_EQ(t.columns().size(), 3u);
    // The number is read from the front of the text: the leading blank is skipped and "px" is
    // ignored. Text without a number, as in the next row, gives 0, and a negative width such as
    // -3e1 is kept as -30.
    EXPECT_EQ(t.columns()[0], ViewableColumn(Column(ColumnKind::OriginalDuration), "D", 12.75));
    // An unknown kind keeps its column as Unassigned. When both attributes are present,
    // activitycode wins over extra, so the result is "Old". The missing name becomes empty.
    EXPECT_EQ(t.columns()[1], ViewableColumn(Column(ColumnKind::Unassigned, "Old"), "", 0));
    EXPECT_EQ(t.columns()[2], ViewableColumn(Column(ColumnKind::ActivityCode, "Area"), "", -30));

    // No listed column keeps the columns.
    TableManager kept;
    // Listed columns replace the present ones, as the count of three above shows, but an empty
    // list must not leave the table without columns.
    kept.load(parsed("<tablemanager><viewablecolumns/></tablemanager>"), kCurrent);
    EXPECT_EQ(kept.columns(), TableManager().columns());
}

// Tries each repair at its boundary version, since an off-by-one in a version comparison would
// alter files that are already right.
TEST(TableManager, OlderFileRepairs)
{
    // Loads a table with one column and one font into a fresh TableManager, so each case varies
    // only the version, attributes, kind, name or size.
    const auto read = [](const char* version, const char* attributes, const char* kind,
                         const char* name, int points) {
        const std::string xml = std::string("<tablemanager ") + attributes +
                                "><viewablecolumns><viewablecol listitemtype='" + kind +
                                "' name='" + name + "' width='65'/></viewablecolumns>" +
                                "<clcfont fontface='Arial' fontpoint='" + std::to_string(points) +
                                "'/></tablemanager>";
        TableManager t;
        t.load(parsed(xml), QuorviaVersion(version));
        return t;
    };

    // Header fonts in pixels up to 0.30, unless the file says points.
    const struct {
        const char* version;
        const char* attributes;
        int points, expected;
    } kFonts[] = {
        {"0.30", "", 10, 8}, {"0.30", "", 9, 7},   {"0.30", "", 12, 9},
        {"0.25", "", 12, 9}, {"0.31", "", 10, 10}, {"0.30", "use_point_sizing='no'", 10, 10},
    };
    // The converted sizes are three quarters of the stored ones, rounded: 10 gives 7.5 and then 8,
    // 9 gives 6.75 and then 7. Version 0.30 is still converted and 0.31 is not. In the last row
    // the attribute is present, and the size stays 10.
    for (const auto& c : kFonts) {
        SCOPED_TRACE(std::string(c.version) + " " + c.attributes);
        EXPECT_EQ(read(c.version, c.attributes, "ID", "ID", c.points).font().points, c.expected);
    }

    // "~" was a line break before 0.30.
    EXPECT_EQ(read("0.29", "", "ID", "Original~Duration", 8).columns()[0].name,
              "Original\nDuration");
    // This boundary differs from the font's: at 0.30 itself the tilde is already kept as text.
    EXPECT_EQ(read("0.30", "", "ID", "Original~Duration", 8).columns()[0].name,
              "Original~Duration");

    // Before 0.53 the current-date columns were called Early Start and
    // Early Finish.
    const struct {
        const char* version;
        const char* kind;
        ColumnKind expected;
    } kKinds[] = {
        {"0.52", "Early Start", ColumnKind::CurrentStart},
        {"0.52", "Early Finish", ColumnKind::CurrentFinish},
        {"0.53", "Early Start", ColumnKind::EarlyStart},
        {"0.53", "Early Finish", ColumnKind::EarlyFinish},
    };
    // Only the kind is translated. The column's own name must come through unchanged for either
    // version.
    for (const auto& c : kKinds) {
        const TableManager t = read(c.version, "", c.kind, "Named", 8);
        EXPECT_EQ(t.columns()[0].column.kind, c.expected) << c.version << " " << c.kind;
        EXPECT_EQ(t.columns()[0].name, "Named");
    }
}

}  // namespace tablemanagertest
