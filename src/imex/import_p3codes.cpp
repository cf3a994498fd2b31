// The activity code and WBS steps of the P3 import: one activity code per
// code field of TTL.P3, one per WBS level of STR.P3, and which of them the
// active layout shows.
#include <algorithm>
#include <set>

#include "base/legacytext.h"
#include "convert/p3projectreader.h"
#include "imex/import_p3.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"

namespace qrvimp {

namespace {

constexpr int kMaxCodeField = 20;

struct ValueData {
    wxString code;
    wxString description;
    int sort = 0;
};

struct CodeData {
    wxString name;
    wxString description;
    std::vector<ValueData> values;
};

// "%s %d" when more than one carries the label.
wxString numbered(const wxString& label, std::size_t count, std::size_t position)
{
    return count >= 2 ? wxString::Format("%s %d", label, int(position)) : label;
}

// importWbs both creates codes under this name and finds their layout options by it, so the two
// uses have to agree on the text.
wxString wbsLevelName(std::size_t level)
{
    return wxString::Format("WBS Level %d", int(level));
}

}  // namespace

// Works in two passes. The first reads the titles and values and notes which fields and codes
// carry each label; only then is it known whether a label needs a number, so the names are made in
// the second.
bool P3ImportEngine::importActivityCodes()
{
    std::map<int, CodeData> codes;
    std::map<wxString, std::vector<int>> codeLabels;
    std::map<int, std::map<wxString, std::vector<wxString>>> valueLabels;

    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3TitleRecord r;
    while (reader_->readTitles(projectName_, projectDirectory_, r, &cursor)) {
        updateProgress(wxEmptyString);
        const int number = r.fieldNumber();
        if (number < 1 || number > kMaxCodeField)
            continue;
        // Creates the entry on first sight, so a field's values may come before or after its title
        // record.
        CodeData& code = codes[number];
        if (r.isTitle()) {
            code.name = qrv::textFromFile(r.codeName());
            code.description = qrv::textFromFile(r.description());
            if (!shortNamesOnly_)
                codeLabels[code.description.empty() ? code.name : code.description].push_back(
                    number);
            continue;
        }
        ValueData value{qrv::textFromFile(r.value()), qrv::textFromFile(r.description()),
                        r.sortNumber()};
        // Kept per field: the same description in two different fields needs no number.
        if (!shortNamesOnly_)
            valueLabels[number][value.description.empty() ? value.code : value.description]
                .push_back(value.code);
        code.values.push_back(std::move(value));
    }

    std::vector<std::pair<wxString, std::vector<wxString>>> made;
    for (auto& [number, data] : codes) {
        // Sort bytes compare unsigned: 128 to 255 come after 0 to 127.
        std::stable_sort(data.values.begin(), data.values.end(),
                         [](const ValueData& a, const ValueData& b) {
                             // A sort of -1 becomes 255 here and goes last; equal numbers keep the
                             // file's order.
                             return uint8_t(a.sort) < uint8_t(b.sort);
                         });
        wxString codeName = data.name;
        if (!shortNamesOnly_) {
            const wxString label = data.description.empty() ? data.name : data.description;
            const std::vector<int>& carriers = codeLabels[label];
            // The number follows the order in the file, not the field number: if field 5 is read
            // before field 2 and both are labelled "Area", 5 becomes "Area 1" and 2 becomes "Area
            // 2".
            const auto at = std::find(carriers.begin(), carriers.end(), number);
            codeName = numbered(label, carriers.size(), std::size_t(at - carriers.begin()) + 1);
        }
        // Keeps the file's field number and value codes as keys, since the names in the schedule
        // can differ from both.
        CodeEntry& entry = codeMap_[number];
        entry.name = codeName;
        std::vector<wxString> valueNames;
        for (const ValueData& v : data.values) {
            wxString valueName = v.code;
            if (!shortNamesOnly_) {
                const wxString label = v.description.empty() ? v.code : v.description;
                const std::vector<wxString>& carriers = valueLabels[number][label];
                const auto at = std::find(carriers.begin(), carriers.end(), v.code);
                valueName =
                    numbered(label, carriers.size(), std::size_t(at - carriers.begin()) + 1);
            }
            entry.values[v.code] = valueName;
            valueNames.push_back(valueName);
        }
        made.emplace_back(codeName, std::move(valueNames));
    }

    // A second code of a name already taken adds its values to the first.
    ActivityManager& s = schedule();
    for (const auto& [name, values] : made) {
        s.addActivityCode(name);
        for (const wxString& value : values)
            s.addActivityCodeValue(name, value);
    }
    layout().syncCodeOptions();
    return true;
}

// Turns each WBS record into a value of the code for its own level, then sets the layout to show
// either the WBS levels or the other codes. wbsMap_ leads from a full WBS code to that level and
// title.
bool P3ImportEngine::importWbs()
{
    deepestWbsLevel_ = 0;
    std::set<wxString> levelNames;
    ActivityManager& s = schedule();

    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3StructureRecord r;
    while (reader_->readStructure(projectName_, projectDirectory_, r, &cursor)) {
        const std::string code = r.code();
        const std::vector<std::string> parts = splitWbsCode(code, reader_->wbsLevels());
        if (parts.empty())
            continue;
        wxString title = qrv::textFromFile(r.title());
        if (title.empty())
            title = qrv::textFromFile(parts.back());
        // Adds the levels above the record's own as well, so a three-part code creates levels 1 to
        // 3 even when no record describes the first two; the title goes to level 3 only.
        for (std::size_t level = 1; level <= parts.size(); ++level) {
            const wxString name = wbsLevelName(level);
            s.addActivityCode(name);
            levelNames.insert(name);
            deepestWbsLevel_ = std::max<unsigned>(deepestWbsLevel_, unsigned(level));
        }
        const wxString codeName = wbsLevelName(parts.size());
        s.addActivityCodeValue(codeName, title);
        wbsMap_[code] = {codeName, title};
    }

    LayoutData& active = layout();
    active.syncCodeOptions();
    // A copy: the changes below take effect only through setCodeOptions. The sync has to come
    // first so that the codes just added are among the options.
    std::vector<CodeOption> options = active.codeOptions();
    for (CodeOption& option : options) {
        const bool wbsLevel = levelNames.count(option.codeName()) != 0;
        // The two groups exclude each other: with organizeByCodes_ the WBS levels are hidden and
        // the other codes shown, without it the reverse.
        if (wbsLevel ? !organizeByCodes_ : organizeByCodes_)
            option.show();
        else
            option.hide();
    }
    active.setCodeOptions(options);
    return true;
}

}  // namespace qrvimp
