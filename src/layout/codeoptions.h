// A layout's code options: one CodeOption per activity code of the schedule
// it shows, in the schedule's code order, and the three switches of the
// network diagram's code-group bands.
//
// The options hold weak references to codes of one ActivityManager; every
// operation that binds them takes that manager (the one of the layout's
// key storepoint).
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "layout/codeoption.h"

class ActivityManager;
class TiXmlElement;

class CodeOptions {
public:
    using List = std::vector<CodeOption>;

    // The options as they stand, without binding them again.
    const List& list() const { return options_; }
    // Replaces the list by copies. A layout marks itself modified.
    void set(const List& options) { options_ = options; }
    bool empty() const { return options_.empty(); }

    // Aligns the list with the manager's codes: one option per code, in the
    // manager's order. A code keeps the option bound to it (the first one,
    // settings unchanged); an option whose code is gone is first bound again
    // to the code of its cached name unless another option holds that code.
    // A code without an option takes the option set aside under its name by
    // rebind, else a new one: the palette colour of the code's position,
    // Arial 8 point in black, shown when `shownNames` is not given or holds
    // the code's name (exact case). Options left over are dropped. A
    // layout's modified flag stays.
    void sync(const ActivityManager& manager,
              const std::optional<std::vector<wxString>>& shownNames = std::nullopt);

    // Binds every option whose code is gone (or never set) to the manager's
    // code of its cached name, drops those the manager lacks, and returns a
    // copy of the list. A layout's modified flag stays.
    List bound(const ActivityManager& manager);

    // For a change of the layout's storepoint: options whose name the new
    // manager holds are bound to its code of that name, in their order; the
    // others are set aside by name, not dropped, so that the settings of
    // codes one schedule lacks (a blank storepoint has none at first) come
    // back when a schedule with those codes is shown again. Follow with sync
    // to add options for the new manager's other codes.
    void rebind(const ActivityManager& manager);
    // The options set aside by rebind, newest last, one per name.
    const List& setAside() const { return setAside_; }

    // Copies of the shown options, in order, without binding: the grouping
    // levels of the table, the charts and the network line assignment.
    List shown() const;

    // Appends "codeoptions": the three switches, then, after sync and bound,
    // one "option" per option ("shown" as "TRUE"/"FALSE", "color", "code",
    // "fontcolor" and the font). True.
    bool save(TiXmlElement& layout, const ActivityManager& manager);
    // The same element for a layout that shows no schedule yet: the options
    // as they stand, so that none is lost for want of codes to bind to.
    bool saveUnbound(TiXmlElement& layout) const;
    // Reads the first "codeoptions" child, if any: a missing switch reads as
    // true, a present one is true for "true" in any case; the options are
    // replaced by those of the file, bound to the manager's codes by name
    // (an option is shown only for exactly "TRUE"); options set aside are
    // forgotten. Syncs with the manager in every case. True.
    bool load(const TiXmlElement& layout, const ActivityManager& manager);

    bool networkLabelsVisible = true;
    bool networkOutlinesVisible = false;
    bool networkBackgroundsVisible = false;

private:
    void writeElement(TiXmlElement& layout, const List& options) const;
    void putAside(const CodeOption& option);

    List options_;
    // Settings of codes the shown schedule lacks; kept while the layout
    // lives, not written to the file.
    List setAside_;
};
