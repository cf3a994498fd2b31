// The undoable changes of a schedule's activity codes: everything the code
// library changed at once, and code values given to several activities by
// the code selector. Both keep activities by identifier and work on the
// storepoint they were made in.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "command/storepointbinding.h"
#include "model/activitycode.h"

class ActivityManager;
class CommandView;

// Every change the code library made in one visit. Names are compared
// exactly. Code names are those the codes have after the renames
// ("current"), except where said otherwise.
struct CodeLibraryChanges {
    using Names = std::vector<wxString>;
    using NameLists = std::map<wxString, Names>;

    // Name at opening -> new name.
    std::map<wxString, wxString> codeRenames;
    // Current code name -> (value name at opening -> new name).
    std::map<wxString, std::map<wxString, wxString>> valueRenames;
    // Names at opening of the codes deleted as a whole; their values and
    // the activities' values of them go with them.
    Names deletedCodes;
    // Current code name -> value names at opening.
    NameLists deletedValues;
    // New codes, in list order.
    Names addedCodes;
    // Current code name -> new value names.
    NameLists addedValues;
    // Current code name -> every value name, in order.
    NameLists valueOrder;

    bool empty() const;
};

// "Activity Codes modification". Do first removes the deleted codes (by the
// names they had at opening), then renames codes, removes deleted values
// (by the codes' new names), renames values, adds codes and values and
// sets each listed code's value order. Deleting before renaming means a
// code or value may take the name of one deleted in the same visit, and no
// activity keeps a value its code no longer has. Undo puts back the codes,
// values, order and every activity's value that Do took away.
class ActivityCodesManipCommand : public wxCommand {
public:
    ActivityCodesManipCommand(CommandView* view, const CodeLibraryChanges& changes);

    bool Do() override;
    bool Undo() override;

    const CodeLibraryChanges& changes() const { return changes_; }

private:
    // An activity's value as Do found it: identifier, code, value.
    struct Carrier {
        wxString id;
        wxString code;
        wxString value;
    };
    struct RemovedCode {
        std::size_t position;
        ActivityCode code;
        std::vector<Carrier> carriers;
    };

    void finish(ActivityManager& manager);

    CommandView* view_;
    StorepointBinding storepoint_;
    CodeLibraryChanges changes_;

    // What the last Do did, for Undo.
    std::map<wxString, CodeValueList> listsBefore_;  // every code's values before Do
    std::vector<RemovedCode> removedCodes_;
    CodeRenames reverseCodeRenames_;
    std::vector<Carrier> removedValueCarriers_;
    std::map<wxString, CodeRenames> reverseValueRenames_;
    std::vector<wxString> codesAdded_;
    std::vector<std::pair<wxString, wxString>> valuesAdded_;
};

// "Activity code assignment": gives the activities (by identifier) the
// values, adding values their codes did not list. Undo gives each activity
// back its former values and each touched code its former value list.
class MultiActivityCodeAssignCommand : public wxCommand {
public:
    using CodeValues = std::map<wxString, wxString>;

    MultiActivityCodeAssignCommand(const std::vector<wxString>& activityIds,
                                   const CodeValues& values, CommandView* view);

    // Codes whose values the activities lose ("<unassigned>" chosen).
    void setClearedCodes(const std::set<wxString>& codes) { cleared_ = codes; }

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    StorepointBinding storepoint_;
    std::vector<wxString> ids_;
    CodeValues values_;
    std::set<wxString> cleared_;
    // What the last Do found, for Undo.
    std::map<wxString, CodeValues> oldValues_;
    std::map<wxString, CodeValueList> listsBefore_;
};
