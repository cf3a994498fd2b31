// A copy of the sample opened from the command line, for the tests of what
// the commands of a project window do with typing not applied yet: the
// activity editor's fields and the code strip's boxes typed into with real
// keys, the questions of the program answered as a careful user answers
// them (Cancel where it is offered, else No), every message kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "base/notifier.h"
#include "editfocus.h"
#include "tempdir.h"

class ActivityManager;
class EditActivity;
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
    // `text` typed over what `field` holds, after a click into it.
    void typeInto(wxWindow& field, const std::string& text);
    wxString phaseOf(const wxString& id);
    // The toolkit's own mark of a check or radio item.
    static bool marked(wxMenuItem& item);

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
