// Every dialog with number or date fields, opened as the user opens it,
// under real keys and clicks. Its fields that can hold text they refuse
// (the spin fields and date fields it shows, and its text fields of a
// number) and the controls that act (buttons, check boxes, radio buttons,
// choices, lists, grids, spin fields' arrows) are found as it runs:
// - in each field, a character its filter refuses, typed over its text
//   selected whole, leaves the text and the selection as they were;
// - text it refuses typed, then Tab: the keys move on, nothing is told,
//   the text stays as typed and is shown red; Shift+Tab comes back;
// - with the keys elsewhere, text refused and then its own good text
//   pasted from the field's context menu (Select All, Paste) stands, no
//   longer refused; in the first spin or date field of each window also
//   the menu's Delete (the field left empty, refused), and in a date field
//   the menu's Insert Emoji: what the user puts in stands, nothing told;
// - with text refused in the first field, every control that acts,
//   worked as the user works it, refuses once with the field's reason,
//   and nothing in the window changes: not the control, not the field,
//   no other window opens; the keys are back in the field. Controls that
//   act are those of the toolkit and of wx, the titles of lists and
//   grids, month views, and windows that draw themselves and answer the
//   mouse (a drag in them); on the other pages of a window with pages,
//   each kind of control not met on the field's own page is worked too;
// - Cancel then closes the window, the project untouched.
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/file.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/pasteoptions.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/editrelationships.h"
#include "dialogs/findactdlg.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/pastedialog.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "numberwindows.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "untypedinput.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace refusedtextwalk {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

const char kNoDate[] = "Invalid format for the specified date";

// A field that can hold text it refuses.
struct Refusable {
    std::string name;
    wxWindow* field = nullptr;
    // Where its text is typed: the field, or a date field's text.
    wxWindow* entry = nullptr;
    std::string refused;
    wxString reason;
    // Characters its filter refuses, typed over its text; by default a
    // shifted letter (Shift only chooses the character).
    std::string refusedKeys = "Q";
};

wxString textOf(const wxWindow& entry)
{
    if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(&entry))
        return spin->GetTextValue();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&entry))
        return text->GetValue();
    return wxString();
}

bool usable(const wxWindow& window)
{
    return window.IsShownOnScreen() && window.IsEnabled();
}

using numberwindows::rangeRefusal;
using numberwindows::Refusal;

// The spin fields and date fields `window` shows, in the order of its tree.
void collectFields(wxWindow& window, const Refusal& spinReason, std::vector<Refusable>& fields)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            if (usable(*spin)) {
                const wxString over = wxString::Format("%d", spin->GetMax() + 1);
                fields.push_back({"number " + std::to_string(fields.size() + 1), spin, spin,
                                  over.ToStdString(), spinReason(over, *spin)});
            }
            continue;
        }
        if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(child)) {
            if (usable(*picker))
                fields.push_back({"date " + std::to_string(fields.size() + 1), picker,
                                  textFieldOf(*picker), "13/45/2025", kNoDate,
                                  // The picker's text takes any character.
                                  ""});
            continue;
        }
        collectFields(*child, spinReason, fields);
    }
}

// What the window's controls show, all of them: a control that refuses
// changes none of it.
void describe(const wxWindow& window, std::ostringstream& out)
{
    for (const wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (const auto* box = dynamic_cast<const wxCheckBox*>(child))
            out << "box " << box->Get3StateValue() << ";";
        else if (const auto* radio = dynamic_cast<const wxRadioButton*>(child))
            out << "radio " << radio->GetValue() << ";";
        else if (const auto* radios = dynamic_cast<const wxRadioBox*>(child))
            out << "radios " << radios->GetSelection() << ";";
        else if (const auto* choice = dynamic_cast<const wxChoice*>(child))
            out << "choice " << choice->GetSelection() << ";";
        else if (const auto* listBox = dynamic_cast<const wxListBox*>(child))
            out << "listbox " << listBox->GetSelection() << ";";
        else if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(child))
            out << "spin " << spin->GetTextValue() << ";";
        else if (const auto* text = dynamic_cast<const wxTextCtrl*>(child))
            out << "text " << text->GetValue() << ";";
        else if (const auto* book = dynamic_cast<const wxNotebook*>(child))
            out << "page " << book->GetSelection() << ";";
        else if (const auto* month = dynamic_cast<const wxCalendarCtrlBase*>(child))
            out << "month " << month->GetDate().FormatISODate() << ";";
        else if (const auto* list = dynamic_cast<const wxListCtrl*>(child)) {
            out << "list " << list->GetItemCount();
            for (long row = 0; row < list->GetItemCount(); ++row)
                out << " " << list->GetItemText(row);
            out << " chosen";
            for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
                 row != -1; row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
                out << " " << row;
            out << ";";
        } else if (const auto* grid = dynamic_cast<const wxGrid*>(child)) {
            out << "grid " << grid->GetNumberRows() << " at " << grid->GetGridCursorRow()
                << " chosen";
            for (int row : grid->GetSelectedRows())
                out << " " << row;
            out << ";";
        }
        describe(*child, out);
    }
}

std::string shown(const wxWindow& window)
{
    std::ostringstream out;
    describe(window, out);
    return out.str();
}

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetSize().x / 2, window.GetSize().y / 2);
}

// The middle of where `entry` shows its text: a spin field's arrows take
// most of its width.
wxPoint textPoint(wxWindow& entry)
{
    auto* widget = static_cast<GtkWidget*>(entry.GetHandle());
    if (!GTK_IS_ENTRY(widget))
        return middle(entry);
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(widget), &text);
    return wxPoint(text.x + text.width / 2, text.y + text.height / 2);
}

// The selection of `entry`'s text, from and to.
std::pair<int, int> selectionOf(wxWindow& entry)
{
    gint from = -1, to = -1;
    auto* widget = static_cast<GtkWidget*>(entry.GetHandle());
    if (GTK_IS_EDITABLE(widget) &&
        !gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), &from, &to))
        from = to = gtk_editable_get_position(GTK_EDITABLE(widget));
    return {from, to};
}

// A click on the item `n` of the radio box, a button of the toolkit's
// found by its label.
void clickItem(wxRadioBox& box, unsigned n)
{
    std::vector<GtkWidget*> buttons;
    std::function<void(GtkWidget*)> find = [&](GtkWidget* widget) {
        if (GTK_IS_RADIO_BUTTON(widget)) {
            // The toolkit's label marks its mnemonic with "_".
            wxString label = wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(widget)));
            label.Replace("_", "");
            wxString item = box.GetString(n);
            item.Replace("&", "");
            if (label == item)
                buttons.push_back(widget);
        }
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* c = children; c; c = c->next)
                find(static_cast<GtkWidget*>(c->data));
            g_list_free(children);
        }
    };
    find(static_cast<GtkWidget*>(box.GetHandle()));
    ASSERT_EQ(buttons.size(), 1u) << box.GetString(n);
    qvtest::clickWidget(buttons.front());
}

// Whether the whole of `window` is in sight, within every window round it.
bool inSight(const wxWindow& window)
{
    const wxRect place = window.GetScreenRect();
    for (const wxWindow* outer = window.GetParent(); outer; outer = outer->GetParent()) {
        const wxRect client(outer->ClientToScreen(wxPoint(0, 0)), outer->GetClientSize());
        if (!client.Contains(place))
            return false;
        if (outer->IsTopLevel())
            break;
    }
    return true;
}

// Brings `control` into sight as the user would, when a list of rows holds
// it out of sight: the wheel over the list. Whether it is in sight.
::testing::AssertionResult bringIntoSight(wxWindow& control)
{
    wxWindow* rows = control.GetParent();
    while (rows && !dynamic_cast<FieldListCtrl*>(rows) && !rows->IsTopLevel())
        rows = rows->GetParent();
    for (int turns = 0; turns < 20 && rows && !inSight(control); ++turns) {
        const bool below = control.GetScreenPosition().y > rows->GetScreenPosition().y;
        qvtest::wheelAt(*rows, middle(*rows), below ? -1 : 1);
    }
    if (inSight(control))
        return ::testing::AssertionSuccess();
    const wxRect place = control.GetScreenRect();
    return ::testing::AssertionFailure() << "out of sight at " << place.x << "," << place.y << " "
                                         << place.width << "x" << place.height;
}

// Whether the choice's items are shown, popped up for a click.
bool itemsShown(wxChoice& choice)
{
    AtkObject* items = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(choice.GetHandle()));
    GtkWidget* menu = items ? gtk_accessible_get_widget(GTK_ACCESSIBLE(items)) : nullptr;
    return menu && gtk_widget_get_mapped(menu);
}

// A control that acts, and how the user works it.
struct Acting {
    std::string name;
    wxWindow* control;
    std::function<void()> work;
    // The kind of control, and how it is worked.
    std::string kind;
};

// The window in which a list shows its column titles: the lower of its
// two windows.
wxWindow* titlesOf(wxListCtrl& list)
{
    wxWindow* titles = nullptr;
    for (wxWindow* child : list.GetChildren())
        if (!titles || child->GetSize().y < titles->GetSize().y)
            titles = child;
    return titles;
}

// A point of the month view on a day other than the one it shows chosen.
std::optional<wxPoint> otherDay(wxCalendarCtrlBase& month)
{
    const wxDateTime chosen = month.GetDate();
    for (int y = month.GetClientSize().y - 4; y > 0; y -= 6)
        for (int x = 4; x < month.GetClientSize().x; x += 8) {
            wxDateTime day;
            if (month.HitTest(wxPoint(x, y), &day) == wxCAL_HITTEST_DAY && day.IsValid() &&
                !day.IsSameDate(chosen) && day.GetMonth() == chosen.GetMonth())
                return wxPoint(x, y);
        }
    return std::nullopt;
}

// The controls of `window` that act, shown and enabled, found as the
// window runs; Cancel, Help and Close, which go on whatever the fields
// hold, left out. A spin field's arrows are one, the refused field's own
// among them.
void collectActing(wxWindow& window, std::vector<Acting>& acting)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !usable(*child))
            continue;
        const std::string name = wxString(child->GetClassInfo()->GetClassName()).ToStdString() +
                                 " \"" + std::string(child->GetLabel().utf8_str()) + "\" #" +
                                 std::to_string(child->GetId());
        const std::string kind = wxString(child->GetClassInfo()->GetClassName()).ToStdString();
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            const int id = button->GetId();
            if (id != wxID_CANCEL && id != wxID_HELP && id != wxID_CLOSE)
                acting.push_back(
                    {name, button, [button] { qvtest::clickAt(*button, middle(*button)); }, kind});
        } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            acting.push_back(
                {name, box, [box] { qvtest::clickAt(*box, wxPoint(6, box->GetSize().y / 2)); },
                 kind});
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
            if (!radio->GetValue())
                acting.push_back({name, radio,
                                  [radio] {
                                      qvtest::clickAt(*radio, wxPoint(6, radio->GetSize().y / 2));
                                  },
                                  kind});
        } else if (auto* radios = dynamic_cast<wxRadioBox*>(child)) {
            // A click on an item other than the one chosen.
            if (radios->GetCount() > 1)
                acting.push_back({name, radios,
                                  [radios] {
                                      clickItem(*radios, radios->GetSelection() == 0 ? 1 : 0);
                                  },
                                  kind});
        } else if (auto* month = dynamic_cast<wxCalendarCtrlBase*>(child)) {
            // A click on another day of the month shown.
            if (const auto day = otherDay(*month))
                acting.push_back({name + " day", month,
                                  [month, at = *day] { qvtest::clickAt(*month, at); }, kind});
        } else if (auto* area = dynamic_cast<wxScrolledWindow*>(child);
                   area && area->GetChildren().empty()) {
            // A window that draws itself and answers the mouse: a drag
            // across it.
            acting.push_back({name + " drag", area,
                              [area] {
                                  const wxPoint start(20, area->GetClientSize().y / 3);
                                  qvtest::moveTo(*area, start);
                                  qvtest::pressButton();
                                  for (int step = 1; step <= 4; ++step)
                                      qvtest::moveTo(*area, start + wxPoint(step * 40, 0));
                                  qvtest::releaseButton();
                              },
                              kind + " drag"});
            continue;
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            // A click opens its items; Down (Up at the end) and Enter
            // choose the next one. In a field list's row the press itself
            // acts (it chooses the row) and is held: its items never open.
            bool inRow = false;
            for (wxWindow* w = choice->GetParent(); w && !w->IsTopLevel(); w = w->GetParent())
                inRow = inRow || dynamic_cast<FieldListCtrl*>(w);
            if (choice->GetCount() > 1)
                acting.push_back(
                    {name, choice,
                     [choice, inRow] {
                         const bool last = choice->GetSelection() + 1 >= int(choice->GetCount());
                         qvtest::clickAt(*choice, middle(*choice));
                         if (inRow) {
                             qvtest::waitForQuiet();
                             EXPECT_FALSE(itemsShown(*choice)) << "a held press opened the items";
                             return;
                         }
                         ASSERT_TRUE(qvtest::waitUntil([choice] { return itemsShown(*choice); }));
                         qvtest::pressKey(last ? WXK_UP : WXK_DOWN);
                         qvtest::pressKey(WXK_RETURN);
                     },
                     kind});
        } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            // Its arrows step it, as the wheel over it does.
            acting.push_back({name, spin,
                              [spin] {
                                  const bool top = spin->GetValue() >= spin->GetMax();
                                  qvtest::wheelAt(*spin, textPoint(*spin), top ? -1 : 1);
                              },
                              kind});
        } else if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            // A click on a row other than the one chosen.
            if (list->GetItemCount() > 1)
                acting.push_back(
                    {name, list,
                     [list] {
                         const long row =
                             list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 0 ? 1
                                                                                                : 0;
                         wxRect place;
                         ASSERT_TRUE(list->GetItemRect(row, place));
                         qvtest::clickAt(*list, wxPoint(place.x + 20, place.y + place.height / 2));
                     },
                     kind});
            // A click on the title of its first column.
            if (list->InReportView() && !list->HasFlag(wxLC_NO_HEADER) &&
                list->GetColumnCount() > 0)
                acting.push_back({name + " title", list,
                                  [list] {
                                      wxWindow* titles = titlesOf(*list);
                                      ASSERT_NE(titles, nullptr);
                                      qvtest::clickAt(*titles,
                                                      wxPoint(list->GetColumnWidth(0) / 2,
                                                              titles->GetClientSize().y / 2));
                                  },
                                  kind + " title"});
            continue;
        } else if (auto* grid = dynamic_cast<wxGrid*>(child)) {
            if (grid->GetNumberRows() > 1)
                acting.push_back({name, grid,
                                  [grid] {
                                      const int row = grid->GetGridCursorRow() == 0 ? 1 : 0;
                                      const wxRect cell = grid->CellToRect(row, 0);
                                      qvtest::clickAt(
                                          *grid->GetGridWindow(),
                                          wxPoint(cell.x + 10, cell.y + cell.height / 2));
                                  },
                                  kind});
            // A click on the title of its first column.
            if (grid->GetColLabelSize() > 0 && grid->GetNumberCols() > 0)
                acting.push_back({name + " title", grid,
                                  [grid] {
                                      wxWindow& titles = *grid->GetGridColLabelWindow();
                                      qvtest::clickAt(titles,
                                                      wxPoint(grid->GetColSize(0) / 2,
                                                              titles.GetClientSize().y / 2));
                                  },
                                  kind + " title"});
            continue;
        } else if (dynamic_cast<wxDatePickerCtrl*>(child) || dynamic_cast<wxNotebook*>(child)) {
            // A day chosen on a date field's calendar is typing into it;
            // a page's tab moves the keys. What lies within is looked at.
        }
        collectActing(*child, acting);
    }
}

// The book of pages of `window`, if it has one.
wxBookCtrlBase* findBook(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
            return book;
        if (wxBookCtrlBase* inner = findBook(*child))
            return inner;
    }
    return nullptr;
}

// The book turned to `page`. The Format window's tabs do not all fit its
// width; the turn itself is no input the walk looks at.
void turnTo(wxNotebook& book, int page)
{
    book.SetSelection(std::size_t(page));
    ASSERT_TRUE(qvtest::waitUntil([&] { return book.GetSelection() == page; }))
        << "the tab did not turn to page " << page;
    qvtest::waitForQuiet();
}

struct Walk {
    DialogShell& shell;
    // The windows and fields walked, to be listed.
    std::vector<std::string> walked;
    // The first field of the window last walked.
    std::optional<Refusable> first;
    // The windows whose other pages were walked, by title.
    std::set<std::string> sweptWindows;

    const std::vector<qrv::RecordingNotifier::Message>& messages() const
    {
        return shell.notifier.messages();
    }

    // A character `f`'s filter refuses, typed over its text selected whole,
    // leaves both as they were.
    void filteredKeys(const Refusable& f)
    {
        const wxString before = textOf(*f.entry);
        for (const char key : f.refusedKeys) {
            SCOPED_TRACE(std::string("typed '") + key + "'");
            qvtest::typeText(std::string(1, key));
            EXPECT_EQ(textOf(*f.entry), before);
            EXPECT_EQ(selectionOf(*f.entry), std::make_pair(0, int(before.length())));
        }
    }

    // Every field of `window` as the header says, then every control that
    // acts over text refused in the first of them, which is then mended;
    // `name` names the window.
    void fields(wxWindow& window, const std::string& name, const Refusal& spinReason = rangeRefusal,
                std::vector<Refusable> textFields = {})
    {
        first.reset();
        std::vector<Refusable> fields;
        collectFields(window, spinReason, fields);
        for (Refusable& f : textFields)
            fields.push_back(std::move(f));
        ASSERT_FALSE(fields.empty()) << name << ": no field shown";
        for (const Refusable& f : fields) {
            SCOPED_TRACE(name + ", " + f.name);
            walked.push_back(name + ", " + f.name);
            const std::size_t before = messages().size();
            ASSERT_TRUE(bringIntoSight(*f.entry));
            qvtest::clickAt(*f.entry, textPoint(*f.entry));
            ASSERT_TRUE(keysOn(*f.entry));
            const wxString kept = textOf(*f.entry);
            qvtest::pressKey('A', wxMOD_CONTROL);
            filteredKeys(f);
            // Typed over the text, still selected whole.
            qvtest::typeText(f.refused);
            ASSERT_EQ(textOf(*f.entry), f.refused);
            qvtest::pressKey(WXK_TAB);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !keysWithin(*f.entry); }))
                << "Tab did not leave: " << qvtest::describeFocus();
            qvtest::waitForQuiet();
            EXPECT_EQ(messages().size(), before)
                << "refused as the keys left, on " << qvtest::describeFocus();
            EXPECT_EQ(textOf(*f.entry), f.refused);
            EXPECT_TRUE(marked(*f.entry)) << "not shown refused";
            // Back by Shift+Tab, which selects the text whole, and mended:
            // the text stands, no longer shown refused.
            qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
            EXPECT_TRUE(keysOn(*f.entry));
            qvtest::typeText(std::string(kept.utf8_str()));
            EXPECT_EQ(textOf(*f.entry), kept);
            EXPECT_EQ(messages().size(), before) << "refused as the keys came back";
            EXPECT_FALSE(marked(*f.entry));
            // Text fields of a number given by the window rewrite their text
            // as the keys come and go (an allocation shows its units): only
            // what is pasted is looked at there.
            untyped(f, kept, &f == &fields.front() && (f.field != f.entry ||
                                                        dynamic_cast<wxSpinCtrl*>(f.entry)));
            if (::testing::Test::HasFatalFailure())
                return;
        }
        first = fields.front();
        acting(window, name, fields.front());
    }

    // Text refused typed into `f`, then the keys moved on with Tab.
    void refuseAndLeave(const Refusable& f)
    {
        ASSERT_TRUE(bringIntoSight(*f.entry));
        qvtest::clickAt(*f.entry, textPoint(*f.entry));
        ASSERT_TRUE(keysOn(*f.entry));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(f.refused);
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(*f.entry); }))
            << "Tab did not leave: " << qvtest::describeFocus();
        qvtest::waitForQuiet();
        ASSERT_TRUE(marked(*f.entry)) << "not shown refused";
    }

    // What reaches `f` without typing stands: its good text `kept` pasted
    // from its menu over text refused, the keys elsewhere; with `every`,
    // the menu's Delete too, and for a date field an emoji from the menu (a
    // spin field takes no character but those of a number). Nothing is
    // told. `f` holds `kept` afterwards.
    void untyped(const Refusable& f, const wxString& kept, bool every)
    {
        const std::size_t before = messages().size();
        {
            SCOPED_TRACE("Paste from the field's menu");
            refuseAndLeave(f);
            ASSERT_TRUE(untypedinput::putOnClipboard(kept));
            ASSERT_TRUE(untypedinput::chooseFromEntryMenu(*f.entry, "Select All"));
            ASSERT_TRUE(untypedinput::chooseFromEntryMenu(*f.entry, "Paste"));
            EXPECT_EQ(textOf(*f.entry), kept);
            EXPECT_FALSE(marked(*f.entry));
        }
        if (every) {
            {
                SCOPED_TRACE("Delete from the field's menu");
                refuseAndLeave(f);
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(*f.entry, "Select All"));
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(*f.entry, "Delete"));
                EXPECT_EQ(textOf(*f.entry), "");
                EXPECT_TRUE(marked(*f.entry));
            }
            if (f.field != f.entry) {
                SCOPED_TRACE("Insert Emoji from the field's menu");
                ASSERT_TRUE(untypedinput::insertEmoji(*f.entry));
                EXPECT_FALSE(textOf(*f.entry).empty());
                EXPECT_TRUE(marked(*f.entry));
            }
            ASSERT_TRUE(bringIntoSight(*f.entry));
            qvtest::clickAt(*f.entry, textPoint(*f.entry));
            ASSERT_TRUE(keysOn(*f.entry));
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(std::string(kept.utf8_str()));
            EXPECT_EQ(textOf(*f.entry), kept);
        }
        qvtest::waitForQuiet();
        EXPECT_EQ(messages().size(), before) << "told of input that came without typing";
    }

    // `c`, worked with text refused in `f`: refused once with `f`'s reason,
    // the keys back in `f`, nothing in the window changed.
    void refuses(const Acting& c, const std::string& row, const Refusable& f, wxWindow& top,
                 const std::string& shownBefore)
    {
        SCOPED_TRACE(row);
        walked.push_back(row);
        const std::size_t before = messages().size();
        ASSERT_TRUE(bringIntoSight(*c.control));
        c.work();
        ASSERT_TRUE(qvtest::waitUntil([&] { return messages().size() > before; }))
            << "not refused";
        qvtest::waitForQuiet();
        ASSERT_EQ(messages().size(), before + 1)
            << "told more than once: " << messages().back().message;
        EXPECT_EQ(messages().back().message, f.reason);
        EXPECT_TRUE(keysOn(*f.entry));
        EXPECT_EQ(textOf(*f.entry), f.refused);
        EXPECT_EQ(shown(top), shownBefore);
        auto* dialog = dynamic_cast<wxDialog*>(&top);
        ASSERT_TRUE(dialog && dialog->IsModal());
    }

    // With text refused in `f`, every control of `window` that acts; in a
    // window with pages, once per window, each kind of control not met on
    // `window` worked on the other pages, each page turned to first (the
    // refusal brings `f`'s page back).
    void acting(wxWindow& window, const std::string& name, const Refusable& f)
    {
        ASSERT_TRUE(bringIntoSight(*f.entry));
        qvtest::clickAt(*f.entry, textPoint(*f.entry));
        ASSERT_TRUE(keysOn(*f.entry));
        const wxString kept = textOf(*f.entry);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(f.refused);
        std::vector<Acting> controls;
        collectActing(window, controls);
        wxWindow* top = wxGetTopLevelParent(&window);
        const std::string shownBefore = shown(*top);
        std::set<std::string> kinds;
        for (const Acting& c : controls) {
            kinds.insert(c.kind);
            refuses(c, name + ", over " + f.name + ": " + c.name, f, *top, shownBefore);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        auto* book = dynamic_cast<wxNotebook*>(findBook(*top));
        const std::string title = std::string(top->GetLabel().utf8_str());
        if (book && sweptWindows.insert(title).second) {
            const int home = book->GetSelection();
            for (int page = 0; page < int(book->GetPageCount()); ++page) {
                if (page == home)
                    continue;
                turnTo(*book, page);
                std::vector<Acting> others;
                collectActing(*book->GetPage(std::size_t(page)), others);
                for (const Acting& c : others) {
                    if (!kinds.insert(c.kind).second)
                        continue;
                    if (book->GetSelection() != page)
                        turnTo(*book, page);
                    refuses(c,
                            name + ", over " + f.name + ", page " +
                                std::string(book->GetPageText(std::size_t(page)).utf8_str()) +
                                ": " + c.name,
                            f, *top, shownBefore);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
            if (book->GetSelection() != home)
                turnTo(*book, home);
            ASSERT_TRUE(bringIntoSight(*f.entry));
            qvtest::clickAt(*f.entry, textPoint(*f.entry));
            ASSERT_TRUE(keysOn(*f.entry));
        }
        EXPECT_TRUE(marked(*f.entry));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(std::string(kept.utf8_str()));
    }

    // Text refused in the first field of the window last walked, then a
    // click on Cancel: the window closes, nothing told.
    void close(wxDialog& d)
    {
        ASSERT_TRUE(first);
        const std::size_t before = messages().size();
        ASSERT_TRUE(bringIntoSight(*first->entry));
        qvtest::clickAt(*first->entry, textPoint(*first->entry));
        ASSERT_TRUE(keysOn(*first->entry));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(first->refused);
        wxWindow* cancel = d.FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        qvtest::clickAt(*cancel, middle(*cancel));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(messages().size(), before);
    }
};

using RefusingWindow = numberwindows::MenuWindow<Walk>;

RefusingWindow plain(const char* name, int command)
{
    return numberwindows::plain<Walk>(name, command);
}

// The pages of the Format window that hold number fields.
const RefusingWindow kFormatPages[] = {
    plain("Format > Rows", viewcmd::FormatRows),
    plain("Format > Network", viewcmd::FormatNetwork),
    plain("Format > Critical", viewcmd::FormatCritical),
    plain("Format > Sight Lines", viewcmd::FormatSightlines),
    numberwindows::formatBars<Walk>([](Walk& walk, wxDialog& d, FormatBars&, BarStylePart part) {
        walk.fields(d, part == BarStylePart::CenterBar ? "Format > Bars, centre bar"
                                                       : "Format > Bars, endpoint");
    }),
    numberwindows::columnSettings<Walk>(),
};

// The other windows of the menus with number or date fields: those of the
// project and its schedule,
const RefusingWindow kScheduleWindows[] = {
    plain("File > New", wxID_NEW),
    plain("ZAV Ivizozi Settings", viewcmd::CheckerSettings),
    plain("Project Information", viewcmd::ProjectInfo),
    plain("Begin Update", viewcmd::BeginUpdate),
    plain("Update on Schedule", viewcmd::UpdateOnSchedule),
    // The relationship of A100 to A200, whose lag the date sets.
    {"Lag To", viewcmd::LagTo,
     [](Walk& walk) {
         return std::vector<Step>{live([&walk](wxDialog& d) {
             walk.fields(d, "Lag To");
             walk.close(d);
         })};
     },
     [](Opened& o) {
         o.view->setContextRelationship(findRelationship(o.manager->findActivity("A100"),
                                                         o.manager->findActivity("A200"),
                                                         Relationship::FinishToStart));
     }},
};

// and those of the page, the clipboard, the calendars and finding.
const RefusingWindow kLayoutAndCalendarWindows[] = {
    // Its dates show once a custom start and finish are chosen.
    {"Page Layout", viewcmd::PageLayout,
     [](Walk& walk) {
         return std::vector<Step>{live([&walk](wxDialog& d) {
             walk.fields(d, "Page Layout");
             // The custom dates chosen with the wheel over the choices.
             for (int id : {PageLayout::ID_START, PageLayout::ID_FINISH}) {
                 auto* choice = dynamic_cast<wxChoice*>(d.FindWindow(id));
                 ASSERT_NE(choice, nullptr);
                 for (int turns = 0; turns < 5 && choice->GetSelection() != 3; ++turns) {
                     const int before = choice->GetSelection();
                     qvtest::wheelAt(*choice, middle(*choice), before < 3 ? -1 : 1);
                     ASSERT_TRUE(
                         qvtest::waitUntil([&] { return choice->GetSelection() != before; }))
                         << "the wheel did not turn the choice";
                 }
                 ASSERT_EQ(choice->GetSelection(), 3);
             }
             walk.fields(d, "Page Layout, custom dates");
             walk.close(d);
         })};
     }},
    numberwindows::paste<Walk>(),
    // The month view's year; Repeat... for the recurrence, whose count
    // shows once "After" is chosen and its date once "By Date" is.
    {"Calendars", viewcmd::Calendars,
     [](Walk& walk) {
         return std::vector<Step>{
             live([&walk](wxDialog& d) {
                 auto& creator = dynamic_cast<CalendarCreator&>(d);
                 ASSERT_TRUE(numberwindows::chooseFirstCalendar(creator));
                 walk.fields(d, "Calendar Creator", numberwindows::yearRefusal);
                 ASSERT_TRUE(numberwindows::openRecurrence(creator));
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&walk](wxDialog& d) {
                 auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
                 ASSERT_TRUE(numberwindows::choose(*recurrence.afterButton()));
                 walk.fields(d, "Non-Work Recurrence, after");
                 ASSERT_TRUE(numberwindows::choose(*recurrence.byDateButton()));
                 walk.fields(d, "Non-Work Recurrence, by date");
                 walk.close(d);
             })};
     }},
    // The date shows for a field of dates.
    {"Find Activity", viewcmd::FindActivity,
     [](Walk& walk) {
         return std::vector<Step>{live([&walk](wxDialog& d) {
             auto& find = dynamic_cast<FindActDlg&>(d);
             clickItem(*find.fieldControl(), FindActDlg::ByEarlyStart);
             ASSERT_TRUE(qvtest::waitUntil([&] { return find.dateControl()->IsShownOnScreen(); }));
             walk.fields(d, "Find Activity");
             walk.close(d);
         })};
     }},
};

class RefusedText : public ::testing::Test {
protected:
    RefusedText()
    {
        o = dialogtest::openSchedule(shell);
        Activity* a100 = dialogtest::addTask(o, "A100", 5, "Pour slab");
        Activity* a200 = dialogtest::addTask(o, "A200", 3, "Frame");
        Relationship link(a100, a200);
        link.setType(Relationship::FinishToStart);
        link.setLag({0, schedule::Day});
        o.manager->relate(link, true);
        o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
            "Crew 2", Resource::Labor, "hours", 8, schedule::Hour, 8, 12.5, 0));
        dialogtest::reschedule(o);
        o.document->Modify(false);
        done_ = commands();
    }

    ~RefusedText() override
    {
        for (const std::string& walked : walk.walked)
            std::cout << "walked " << walked << "\n";
        EXPECT_FALSE(o.document->IsModified());
        EXPECT_EQ(commands(), done_);
    }

    void menus(const RefusingWindow* windows, std::size_t count)
    {
        numberwindows::openEach(o, windows, count, walk);
    }

    // Runs `answer` in `dialog`, shown modally.
    template <class Dialog>
    void modal(Dialog& dialog, const std::function<void(wxDialog&)>& answer)
    {
        qvtest::ModalScript script({live(answer)});
        dialog.ShowModal();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }

    std::size_t commands() const { return o.document->GetCommandProcessor()->GetCommands().size(); }

    DialogShell shell;
    Opened o;
    Walk walk{shell, {}, {}, {}};

private:
    std::size_t done_ = 0;
};

}  // namespace

TEST_F(RefusedText, TheFormatWindowsPages)
{
    QV_REQUIRE_REAL_INPUT();
    menus(kFormatPages, std::size(kFormatPages));
}

TEST_F(RefusedText, TheScheduleWindows)
{
    QV_REQUIRE_REAL_INPUT();
    menus(kScheduleWindows, std::size(kScheduleWindows));
}

TEST_F(RefusedText, TheLayoutAndCalendarWindows)
{
    QV_REQUIRE_REAL_INPUT();
    menus(kLayoutAndCalendarWindows, std::size(kLayoutAndCalendarWindows));
}

// The windows with text fields of a number, each as the window that opens
// it opens it: a filter with a criterion of numbers and one of dates,
// A100's relationship to A200, a resource assignment to add; and the CSV
// import's options over a file of two activities.
TEST_F(RefusedText, TheWindowsWithTextFieldsOfANumber)
{
    QV_REQUIRE_REAL_INPUT();
    ActivityFilter filter("Floats", true);
    ASSERT_TRUE(filter.addCriteria(NumberCriteria("Total Float", "Within Range", 2, 9)));
    const boost::posix_time::ptime first(boost::gregorian::date(2025, 6, 2));
    ASSERT_TRUE(filter.addCriteria(DateTimeCriteria("Early Start", "Is Equal To", first, first)));
    {
        EditFilterWnd editor(o.view, &filter, o.view->getFrameWindow());
        modal(editor, [&](wxDialog& d) {
            FieldListCtrl& grid = *dynamic_cast<EditFilterWnd&>(d).grid();
            std::vector<Refusable> values;
            for (const char* column : {"Value 1", "Value 2"})
                values.push_back({std::string("filter ") + column,
                                  grid.getRow(grid.getRowId(0)).getControl(column),
                                  grid.getRow(grid.getRowId(0)).getControl(column), "12x",
                                  "\"12x\" is not a number.", ""});
            walk.fields(d, "Filter editor", rangeRefusal, values);
            walk.close(d);
        });
    }
    {
        const Relationship link =
            findRelationship(o.manager->findActivity("A100"), o.manager->findActivity("A200"),
                             Relationship::FinishToStart);
        EditRelationships edit(o.view, {link}, o.view->getFrameWindow());
        modal(edit, [&](wxDialog& d) {
            FieldListCtrl& list = *dynamic_cast<EditRelationships&>(d).list();
            wxWindow* lag = list.getRow(list.getRowId(0)).getControl("Lag");
            walk.fields(
                d, "Edit Relationships", rangeRefusal,
                {{"lag", lag, lag, "1.5",
                  "The lag \"1.5\" of A100 to A200 (Finish to Start) is not a whole number.",
                  "Q%"}});
            walk.close(d);
        });
    }
    {
        AddResourceAssignmentDialog add(*o.view, o.view->getFrameWindow());
        modal(add, [&](wxDialog& d) {
            // Crew 2 chosen with a click: the allocation can be typed.
            auto& dialog = dynamic_cast<AddResourceAssignmentDialog&>(d);
            ASSERT_TRUE(numberwindows::chooseFirstResource(dialog));
            wxWindow* allocation = dialog.allocationText();
            walk.fields(
                d, "Add Resource Assignment", rangeRefusal,
                {{"allocation", allocation, allocation, "1e", "\"1e\" is not a number.", "Q%!x "}});
            walk.close(d);
        });
    }
    qvtest::TempDir folder;
    const wxString path = folder.at("activities.csv");
    ASSERT_TRUE(numberwindows::writeTwoActivities(path));
    CsvImportDlg csv(path, o.view->getFrameWindow(), 10000, "Import CSV");
    modal(csv, [&](wxDialog& d) {
        walk.fields(d, "Import CSV");
        walk.close(d);
    });
}

}  // namespace refusedtextwalk
