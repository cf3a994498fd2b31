// A copy of the sample opened from the command line, for the tests of what
// the commands of a project window do with typing not applied yet: the
// activity editor's fields and the code strip's boxes typed into with real
// keys, the questions of the program answered as a careful user answers
// them (Cancel where it is offered, else No), every message kept.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "base/notifier.h"
#include "editfocus.h"
#include "tempdir.h"

class ActivityManager;
class EditActivity;
class wxButton;
class wxComboBox;
class wxMenuItem;

namespace focustest {

class CarefulAnswers : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override;

    // The answers to give to the next questions, in order, before the
    // careful ones.
    void answerNext(std::vector<int> answers) { script_ = std::move(answers); }
    std::size_t count() const { return messages_.size(); }
    // The messages from the `from`-th on, one per line.
    std::string since(std::size_t from) const;
    // Whether a message from the `from`-th on holds `part`.
    bool saidSince(std::size_t from, const wxString& part) const;

private:
    std::vector<wxString> messages_;
    std::vector<int> script_;
};

// The question a close asks about unsaved changes.
constexpr const char* kSaveQuestion = "Do you want to save changes";
// The end of every refusal of the editor's typing.
constexpr const char* kRefusedCommand = "nothing else was done";

class GateTest : public FocusTest {
public:
    void SetUp() override;
    void TearDown() override;

    ActivityManager& schedule();
    EditActivity& editor();
    // The code strip's box of the sample's "Phase" code, the strip shown.
    wxComboBox& phaseBox();
    // The description cell of row `row` clicked: that activity is chosen
    // alone, the keys on the table.
    void chooseRow(int row);
    // A click on the description cell of `id`'s row, scrolled into sight
    // first.
    void clickRowOf(const wxString& id);
    // `text` typed over what `field` holds, after a click into it.
    void typeInto(wxWindow& field, const std::string& text);
    wxString phaseOf(const wxString& id);
    // SetUp, then scheduling left to the user, so that nothing moves but
    // what the typing moves, and the panes of `names` shown.
    void setUpWithPanes(std::initializer_list<const char*> names);
    // The panes of `names` (dock names) shown, those hidden toggled on.
    void showPanes(std::initializer_list<const char*> names);
    // The view of `type` (1 the network, 0 the table) shown, as the user
    // switches to it with Ctrl+D or Ctrl+B.
    void showView(int type);
    // The toolkit's own mark of a check or radio item.
    static bool marked(wxMenuItem& item);
    // A place of the network's canvas, painted first, where nothing is
    // drawn; none when there is no such place.
    std::optional<wxPoint> emptyPlace();
    // A text drawn on the network, as Insert > Text and a click where
    // nothing is draw it, its number put in `text`; the Edit tool chosen
    // again after it.
    void drawLooseText(int& text);
    // The loose text `text` shown in the Text Editor, which takes typing.
    void showInTextEditor(int text);
    // The button within `window` whose label is `label`; null when none.
    static wxButton* buttonLabelled(wxWindow& window, const wxString& label);

    // Set before SetUp: the program gets every hook its main installs (the
    // imports, the exports, the spelling check, whose dictionary is waited
    // for before the project opens, so that its window offers the check).
    bool everyHook = false;
    // The sample's copy the project was opened from.
    wxString copy;
    CarefulAnswers answers;
    ProjectView* view = nullptr;

private:
    qvtest::TempDir folder_;
    std::unique_ptr<qrv::ScopedNotifier> scoped_;
};

}  // namespace focustest
