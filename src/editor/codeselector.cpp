#include "editor/codeselector.h"

#include <algorithm>
#include <set>

#include <wx/cmdproc.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/projectdocument.h"
#include "command/activitycodecommands.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "editor/keyboardfocus.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "widgets/focusreturn.h"

namespace {

const wxString kNone = "<none>";
const wxString kUnassigned = "<unassigned>";

}  // namespace

wxColour tintedCodeBackground(const wxColour& window, const wxColour& code)
{
    if (!code.IsOk())
        return window;
    const int r = code.Red();
    const int g = code.Green();
    const int b = code.Blue();
    const int m = std::max({r, g, b});
    if (m <= 0)
        return window;
    auto channel = [m](int w, int c) { return (w - 35 + c * 35 / m) & 0xFF; };
    return wxColour(channel(window.Red(), r), channel(window.Green(), g),
                    channel(window.Blue(), b), wxALPHA_OPAQUE);
}

// --- CodeCombo -------------------------------------------------------------------------

CodeCombo::CodeCombo(ActivityCodeSelector* selector, wxWindow* parent)
    : wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                 wxTE_PROCESS_ENTER, wxDefaultValidator, "comboBox"),
      selector_(selector)
{
    Bind(wxEVT_KEY_DOWN, &CodeCombo::onKey, this);
    Bind(wxEVT_COMBOBOX, &CodeCombo::onSelected, this);
    Bind(wxEVT_TEXT_ENTER, &CodeCombo::onEnter, this);
}

void CodeCombo::onKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        selector_->cancelEdit();
        return;
    }
    event.Skip();
}

void CodeCombo::onSelected(wxCommandEvent& event)
{
    SetValue(event.GetString());
    // A value chosen from the list is no typing to wait: refused, the box
    // shows the stored value again, or the next command would store the
    // choice unasked.
    if (!selector_->applyFromUser(false))
        selector_->showStoredValue(*this);
}

void CodeCombo::onEnter(wxCommandEvent&)
{
    selector_->applyFromUser(false);
}

// --- CodeShownCheckBox ------------------------------------------------------------------

CodeShownCheckBox::CodeShownCheckBox(ActivityCodeSelector* selector, wxWindow* parent,
                                     const wxString& label)
    : wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                 "check"),
      selector_(selector)
{
    Bind(wxEVT_KEY_DOWN, &CodeShownCheckBox::onKey, this);
    Bind(wxEVT_CHECKBOX, &CodeShownCheckBox::onClicked, this);
}

void CodeShownCheckBox::onKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            selector_->applyFromUser(false);
            return;
        case WXK_ESCAPE:
            selector_->cancelEdit();
            return;
        default:
            event.Skip();
    }
}

void CodeShownCheckBox::onClicked(wxCommandEvent&)
{
    selector_->applyFromUser(true);
}

// --- CodeCtrl ----------------------------------------------------------------------------

void CodeCtrl::createWindows(ActivityCodeSelector* selector, ProjectView* view)
{
    if (outer_)
        outer_->Destroy();
    outer_ = new wxPanel(selector, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    outer_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
    outerSizer_ = new wxBoxSizer(wxHORIZONTAL);
    outer_->SetSizer(outerSizer_);

    inner_ = new wxPanel(outer_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    // The box takes the colour the layout gives its code (the last option
    // naming the code wins).
    wxColour colour;
    if (LayoutData* layout = view ? view->activeLayout() : nullptr)
        for (const CodeOption& option : layout->codeOptions())
            if (option.codeName() == name_)
                colour = option.colour();
    inner_->SetBackgroundColour(
        tintedCodeBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), colour));
    outerSizer_->Add(inner_, 0, wxEXPAND | wxALL, 1);

    innerSizer_ = new wxBoxSizer(wxHORIZONTAL);
    inner_->SetSizer(innerSizer_);
    check_ = new CodeShownCheckBox(selector, inner_, name_);
    innerSizer_->Add(check_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    combo_ = new CodeCombo(selector, inner_);
    innerSizer_->Add(combo_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
}

void CodeCtrl::setChoices(const std::vector<wxString>& values)
{
    if (!combo_)
        return;
    combo_->Clear();
    for (const wxString& value : values)
        combo_->Append(value);
    combo_->Append(kNone);
    combo_->Append(kUnassigned);
}

bool CodeCtrl::destroyWindows()
{
    int destroyed = 0;
    for (wxWindow* window : {static_cast<wxWindow*>(combo_), static_cast<wxWindow*>(check_),
                             static_cast<wxWindow*>(inner_), static_cast<wxWindow*>(outer_)})
        if (window && window->Destroy())
            ++destroyed;
    combo_ = nullptr;
    check_ = nullptr;
    inner_ = nullptr;
    outer_ = nullptr;
    return destroyed == 4;
}

// --- ActivityCodeSelector ------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(ActivityCodeSelector, wxScrolledWindow)
    EVT_KEY_DOWN(ActivityCodeSelector::onKey)
    EVT_CLOSE(ActivityCodeSelector::onClose)
wxEND_EVENT_TABLE()
// clang-format on

ActivityCodeSelector::ActivityCodeSelector(ProjectView* view, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), view_(view)
{
    mainSizer_ = new wxBoxSizer(wxHORIZONTAL);
    rowsSizer_ = new wxBoxSizer(wxHORIZONTAL);
    mainSizer_->Add(rowsSizer_, 1, wxEXPAND, 0);
    SetSizer(mainSizer_);
    SetScrollRate(7, 7);
    if (view_)
        SetAcceleratorTable(view_->acceleratorTable());
}

ActivityCodeSelector::~ActivityCodeSelector() = default;

void ActivityCodeSelector::onKey(wxKeyEvent& event)
{
    event.Skip();
}

void ActivityCodeSelector::cancelEdit()
{
    if (!view_)
        return;
    // The activity editor's Cancel: every pane shows the model again, and
    // the keys go back to the activities as after the editor's own Escape.
    if (ActivityEditorPane* editor = activityEditorPane(view_->getEditor()))
        editor->refresh();
    updateFromSelection();
    focusActivities(*view_);
}

void ActivityCodeSelector::onClose(wxCloseEvent& event)
{
    if (event.CanVeto())
        event.Veto();
    if (view_)
        view_->togglePane("acs");
}

void ActivityCodeSelector::clearRows()
{
    // The keys in a box come back to the same code's box once the strip is
    // built again (a tick's step and its undo rebuild it under them).
    for (const auto& [name, row] : rows_) {
        if (row.checkBox() && holdsFocus(row.checkBox()))
            keysIn_ = {name, true};
        else if (row.combo() && holdsFocus(row.combo()))
            keysIn_ = {name, false};
    }
    for (auto& [name, row] : rows_)
        row.destroyWindows();
    rows_.clear();
    if (noCodes_) {
        noCodes_->Destroy();
        noCodes_ = nullptr;
    }
}

void ActivityCodeSelector::setCodes(const std::vector<wxString>& codes,
                                    const std::map<wxString, std::vector<wxString>>& values)
{
    codes_.clear();
    for (const auto& [name, list] : values)
        codes_.emplace(name, list);
    order_.assign(codes.begin(), codes.end());
    rebuild();
}

const CodeCtrl* ActivityCodeSelector::box(const wxString& name) const
{
    const auto found = rows_.find(name);
    return found != rows_.end() ? &found->second : nullptr;
}

void ActivityCodeSelector::rebuild()
{
    Freeze();
    rowsSizer_->Clear(false);
    std::vector<CodeOption> options;
    if (LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        options = layout->codeOptions();
    for (const wxString& name : order_) {
        const auto values = codes_.find(name);
        const std::vector<wxString> list =
            values != codes_.end() ? values->second : std::vector<wxString>();
        auto row = rows_.find(name);
        if (row == rows_.end()) {
            row = rows_.emplace(name, CodeCtrl(name)).first;
            row->second.createWindows(this, view_);
            row->second.setChoices(list);
            for (const CodeOption& option : options)
                if (option.codeName() == name) {
                    row->second.checkBox()->SetValue(option.isShown());
                    break;
                }
        } else {
            row->second.setChoices(list);
        }
        rowsSizer_->Add(row->second.outerPanel(), 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    }
    if (order_.empty()) {
        if (!noCodes_)
            noCodes_ = new wxStaticText(this, wxID_ANY, _("No codes"), wxDefaultPosition,
                                        wxDefaultSize, 0, "staticText");
        rowsSizer_->Add(noCodes_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    } else if (noCodes_) {
        noCodes_->Destroy();
        noCodes_ = nullptr;
    }
    Layout();
    FitInside();
    Thaw();
    if (keysIn_) {
        const auto row = rows_.find(keysIn_->first);
        wxWindow* control = row == rows_.end() ? nullptr
                            : keysIn_->second
                                ? static_cast<wxWindow*>(row->second.checkBox())
                                : static_cast<wxWindow*>(row->second.combo());
        keysIn_.reset();
        if (control && control->IsShownOnScreen())
            control->SetFocus();
        else if (view_ && IsShownOnScreen())
            focusActivities(*view_);
    }
}

void ActivityCodeSelector::setValues(const Values& values)
{
    for (auto& [name, row] : rows_) {
        CodeCombo* combo = row.combo();
        if (!combo)
            continue;
        const auto found = values.find(name);
        if (found == values.end()) {
            combo->SetStringSelection(kUnassigned);
            combo->SetValue(kUnassigned);
            continue;
        }
        const int index = combo->FindString(found->second, false);
        if (index != wxNOT_FOUND)
            combo->SetSelection(index);
        else
            combo->SetValue(found->second);
    }
    shown_ = values;
}

ActivityCodeSelector::Values ActivityCodeSelector::getValues() const
{
    Values values;
    for (const auto& [name, row] : rows_) {
        if (!row.combo() || !row.outerPanel() || !row.outerPanel()->GetContainingSizer())
            continue;
        const wxString text = row.combo()->GetValue();
        // "<unassigned>" is the absence of a value, never a value itself.
        if (!text.empty() && text != kUnassigned)
            values[name] = text;
    }
    return values;
}

bool ActivityCodeSelector::hasChanges() const
{
    return !typedValues().empty();
}

std::map<wxString, wxString> ActivityCodeSelector::typedValues() const
{
    // The boxes whose text is no longer the value they were given.
    std::map<wxString, wxString> typed;
    for (const auto& [name, row] : rows_) {
        if (!row.combo() || !row.outerPanel() || !row.outerPanel()->GetContainingSizer())
            continue;
        const wxString text = row.combo()->GetValue();
        if (text.empty())
            continue;
        const auto shown = shown_.find(name);
        if (text != (shown != shown_.end() ? shown->second : kUnassigned))
            typed[name] = text;
    }
    return typed;
}

void ActivityCodeSelector::retype(const std::map<wxString, wxString>& typed)
{
    for (const auto& [name, text] : typed) {
        const auto row = rows_.find(name);
        if (row != rows_.end() && row->second.combo())
            row->second.combo()->ChangeValue(text);
    }
}

void ActivityCodeSelector::updateFromSelection()
{
    const auto selection = view_ ? view_->getSelection() : nullptr;
    ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    if (!selection || !manager || selection->count() == 0) {
        setValues({});
        return;
    }
    auto it = selection->begin();
    Values common = manager->codeValuesOf(*it);
    std::map<wxString, bool> agrees;
    for (const auto& [code, value] : common)
        agrees[code] = true;
    for (++it; it != selection->end(); ++it)
        for (const auto& [code, value] : manager->codeValuesOf(*it)) {
            const auto first = common.find(code);
            if (first == common.end()) {
                common[code] = wxString();
                agrees[code] = false;
            } else if (first->second != value) {
                agrees[code] = false;
            }
        }
    for (auto& [code, value] : common)
        if (!agrees[code])
            value = wxString();
    setValues(common);
}

bool ActivityCodeSelector::applyFromUser(bool force)
{
    if (!view_)
        return false;
    // The strip's typing passes the one gate of the project's typing: the
    // activity editor's typing is applied first (the strip's assignment
    // reloads the editor), the strip's own next; typing the editor refuses
    // holds the assignment back, with the editor's reason.
    if (!view_->keepPaneTyping()) {
        // A box's tick is no typing to wait: what was not stored shows as
        // the layout has it, or the next click would store it unasked.
        showLayoutsTicks();
        return false;
    }
    if (force)
        applyChanges(true);
    // The user's Enter or choice in a box is done with the strip: the keys
    // go to the activities. A store on the way of another command (Ctrl+S,
    // F9) leaves them in the box the user typed in. The toolkit keeps the
    // focus of a combo whose list was chosen from with the mouse on its
    // arrow button, which wx does not know as a window.
    const auto keysInCombo = [](const auto& row) {
        return row.second.combo() && holdsFocus(row.second.combo());
    };
    if (std::any_of(rows_.begin(), rows_.end(), keysInCombo))
        focusActivities(*view_);
    return true;
}

void ActivityCodeSelector::showStoredValue(const CodeCombo& combo)
{
    for (auto& [name, row] : rows_) {
        if (row.combo() != &combo)
            continue;
        const auto shown = shown_.find(name);
        const wxString value = shown != shown_.end() ? shown->second : kUnassigned;
        const int index = row.combo()->FindString(value, false);
        if (index != wxNOT_FOUND)
            row.combo()->SetSelection(index);
        else
            row.combo()->ChangeValue(value);
        return;
    }
}

void ActivityCodeSelector::showLayoutsTicks()
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    const std::vector<CodeOption> options = layout->codeOptions();
    for (auto& [name, row] : rows_) {
        if (!row.checkBox())
            continue;
        // The first option naming the code, as the box was made from.
        const auto option =
            std::find_if(options.begin(), options.end(),
                         [&](const CodeOption& each) { return each.codeName() == name; });
        if (option != options.end())
            row.checkBox()->SetValue(option->isShown());
    }
}

void ActivityCodeSelector::applyChanges(bool force)
{
    if (!view_ || (!hasChanges() && !force))
        return;
    view_->beginBatchUpdate();
    const auto selection = view_->getSelection();
    ActivityManager* manager = view_->activityManager();
    if (selection && manager && selection->count() > 0) {
        const Values values = getValues();
        // Boxes changed to "<unassigned>" take the code's value away.
        std::set<wxString> cleared;
        for (const auto& [name, row] : rows_) {
            if (!row.combo() || row.combo()->GetValue() != kUnassigned)
                continue;
            const auto shown = shown_.find(name);
            if (shown != shown_.end() && shown->second != kUnassigned)
                cleared.insert(name);
        }
        bool differs = false;
        std::vector<wxString> ids;
        for (const Activity* activity : *selection) {
            ids.push_back(activity->getId());
            const Values held = manager->codeValuesOf(activity);
            for (const auto& [code, value] : values) {
                const auto found = held.find(code);
                if (found == held.end() || found->second != value)
                    differs = true;
            }
            for (const wxString& code : cleared)
                if (held.count(code))
                    differs = true;
        }
        if (differs) {
            ActivityManager::CodeValueLists before;
            manager->collectCodeValues(before);
            auto* command = new MultiActivityCodeAssignCommand(ids, values, view_);
            command->setClearedCodes(cleared);
            // The strip's typing itself: it passes the history's gate.
            const ProjectDocument::ApplyingTyping own(view_->GetDocument());
            if (wxCommandProcessor* commands = view_->GetDocument()->GetCommandProcessor())
                commands->Submit(command);
            else
                delete command;
            ActivityManager::CodeValueLists after;
            if (ActivityManager* now = view_->activityManager())
                now->collectCodeValues(after);
            if (after != before)
                view_->refreshActivityCodes(false);
            view_->scrollToActivity(selection->focusedActivity(), false);
        }
    }
    if (force)
        submitTicksLater();
    view_->endBatchUpdate();
}

void ActivityCodeSelector::submitTicksLater()
{
    ProjectData* project = view_ ? view_->project() : nullptr;
    const std::shared_ptr<LayoutData> layout = project ? project->getActiveLayout() : nullptr;
    if (!layout)
        return;
    // The ticks the user gave that the layout does not show yet, each on
    // the first option naming its code, as the box was made from.
    std::map<wxString, bool> ticks;
    const std::vector<CodeOption> options = layout->codeOptions();
    for (const auto& [name, row] : rows_) {
        if (!row.checkBox())
            continue;
        const auto option =
            std::find_if(options.begin(), options.end(),
                         [&](const CodeOption& each) { return each.codeName() == name; });
        if (option != options.end() && option->isShown() != row.checkBox()->GetValue())
            ticks.emplace(name, row.checkBox()->GetValue());
    }
    if (ticks.empty())
        return;
    // The step rebuilds the strip, the check box clicked with it, so it
    // waits until the click is done with the box. It belongs to the layout
    // clicked in: shown another by then, it is dropped. A pending call dies
    // with the strip.
    const std::weak_ptr<LayoutData> clickedIn = layout;
    CallAfter([this, clickedIn, ticks]() {
        const std::shared_ptr<LayoutData> shown = clickedIn.lock();
        if (!view_ || !shown || shown.get() != view_->activeLayout()) {
            showLayoutsTicks();
            return;
        }
        const bool show = ticks.begin()->second;
        const bool stepped = viewcommands::changeLayoutFormat(
            *view_,
            [&](LayoutFormat& format) {
                std::set<wxString> done;
                for (CodeOption& option : format.codeOptions) {
                    const auto tick = ticks.find(option.codeName());
                    if (tick == ticks.end() || !done.insert(tick->first).second)
                        continue;
                    if (tick->second)
                        option.show();
                    else
                        option.hide();
                }
            },
            show ? _("Show Code") : _("Hide Code"),
            viewcommands::UnchangedFormat::LeavesProject);
        // Held back by the history's gate (the user told why), or of
        // nothing any more: the boxes show what the layout holds.
        if (!stepped)
            showLayoutsTicks();
    });
}
