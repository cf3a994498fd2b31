// The ordered bar styles of a layout and what keeps them complete: look-ups
// by name, the temporary comparison styles of compared storepoints, and
// completion from the built-in catalogue.
//
// Styles are shared objects: copying a list shares them with the copy, so a
// change to a style through one layout shows in its copies. A style added
// to a list is always a new object copied from its source. Names need not
// be unique; every look-up takes the first style of the name.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "layout/barstyle.h"
#include "layout/defaultbarstyles.h"

// What the comparison styles need of one compared storepoint.
struct BarComparison {
    wxString name;
    wxColour colour;
};

class BarStyleList {
public:
    using Styles = std::vector<std::shared_ptr<BarDrawingInfo>>;

    // The message of the runtime error of a failed look-up.
    static constexpr const char* kNotFound = "could not find specified bar";
    // Logged when a standard style is missing and no comparison style can
    // be built.
    static constexpr const char* kSyncAborted =
        "Couldn't retrieve original bars. syncComparisonBars() aborted.";

    // The name of the comparison style of `styleName` for a comparison:
    // comparison name, " (comparison) ", style name.
    static wxString comparisonBarName(const wxString& comparisonName, const wxString& styleName);

    // The first style with exactly this name (case counts); a
    // std::runtime_error with kNotFound when there is none.
    std::shared_ptr<BarDrawingInfo> bar(const wxString& name) const;
    // The first style named comparisonBarName(comparisonName, styleName);
    // the same error when there is none.
    std::shared_ptr<BarDrawingInfo> comparisonBar(const wxString& comparisonName,
                                                  const wxString& styleName) const;

    // Appends a new shared copy of the style. A layout marks itself
    // modified.
    void addBar(const BarDrawingInfo& style);
    // A layout marks itself modified.
    void clear() { styles_.clear(); }
    // Keeps the order of the others. A layout's modified flag stays.
    void removeTemporaryBars();

    // Removes the temporary styles, then appends, for each comparison in
    // order, temporary copies of "Bar Activity", "Start Milestone", "Finish
    // Milestone", "Start Flag", "Finish Flag" and "Hammock" named by
    // comparisonBarName and filled with the comparison's colour. The caller
    // leaves out the comparison of the layout's own storepoint. When a
    // standard style is missing, logs kSyncAborted and builds none. Returns
    // the number of styles appended (a layout marks itself modified when it
    // is not 0).
    size_t syncComparisonBars(const std::vector<BarComparison>& comparisons);

    // Whether every comparison has its six comparison styles.
    bool hasComparisonBars(const std::vector<BarComparison>& comparisons) const;

    // Appends a copy of each catalogue style, in catalogue order, whose
    // name no style of the list has. True when one was appended. A layout's
    // modified flag stays.
    bool addMissingDefaultBars(const BarStyleCatalogue& catalogue = defaultBarStyles());

    // clear, addMissingDefaultBars, syncComparisonBars. A layout marks
    // itself modified.
    void resetBars(const std::vector<BarComparison>& comparisons,
                   const BarStyleCatalogue& catalogue = defaultBarStyles());

    // The styles' values, in order.
    std::vector<BarDrawingInfo> values() const;
    // Makes the list hold these values, in this order. Style objects are
    // kept place by place and take the new values, so every holder of one
    // sees the change; places beyond the old list get new objects, and
    // places beyond the new one are dropped. A layout marks itself
    // modified.
    void assign(const std::vector<BarDrawingInfo>& values);

    const Styles& styles() const { return styles_; }
    // The list holds these very style objects, shared with whoever else
    // holds them. A layout marks itself modified.
    void replaceStyles(const Styles& styles) { styles_ = styles; }
    Styles::const_iterator begin() const { return styles_.begin(); }
    Styles::const_iterator end() const { return styles_.end(); }
    size_t size() const { return styles_.size(); }
    bool empty() const { return styles_.empty(); }

private:
    // The first style of the name, or null.
    std::shared_ptr<BarDrawingInfo> find(const wxString& name) const;

    Styles styles_;
};
