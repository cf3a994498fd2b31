// A project window with its Format window, for the tests of the formatting
// pages: the window opened on a page, the page's controls set the way the
// user's clicks set them, the native colour and font choosers answered, and
// the active layout's format and the undo history read back.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "dialogfixture.h"
#include "layout/layoutformat.h"

class LayoutData;
class OptionsWindow;
class ProjectDocument;
class ProjectView;
class wxCheckBox;
class wxChoice;
class wxDialog;
class FontDescriptionPicker;
class wxRadioButton;
class wxSpinCtrl;

namespace formattest {

// The user's clicks on the controls: the value, then the control's event.
void choose(wxChoice& choice, const wxString& item);
void check(wxCheckBox& box, bool on);
void pick(wxRadioButton& button);
void spin(wxSpinCtrl& control, int value);
void pickFont(FontDescriptionPicker& picker, const wxFont& font);

// The desktop's colour and font choosers are native; these set them the
// way the user's clicks would and press OK (or Cancel).
void answerNativeDialog(wxDialog& dialog, int answer);
void chooseInNativeColourDialog(wxDialog& dialog, const wxColour& colour);
void chooseInNativeFontDialog(wxDialog& dialog, const char* description);

class FormatFixture : public ::testing::Test {
protected:
    FormatFixture();

    // Opens the Format window on `page` from the view's Format menu; `step`
    // works on the window inside its modal loop and presses OK or Cancel.
    // Returns the number of modal dialogs shown (the window's included).
    size_t runFormat(int page, const std::function<void(OptionsWindow&)>& step,
                     std::vector<std::function<void(wxDialog&)>> more = {});

    LayoutData& layout() const;
    LayoutFormat format() const { return LayoutFormat::of(layout()); }
    // Commands kept for undo, and the name of the last one.
    size_t commandCount() const;
    wxString lastCommandName() const;
    void undo();
    void redo();

    // The user's gestures on the project window, between uses of the
    // Format window: a drag in the column header between two of its client
    // points (the header painted first, so that its regions are known);
    // widening the first column at its right edge; moving the first column
    // past the middle of the second by its body; a click on a code's box in
    // the code strip that ticks or clears it.
    void dragInHeader(const wxPoint& from, const wxPoint& to);
    void widenFirstColumn(int pixels);
    void moveFirstColumnRight();
    wxCheckBox* stripBox(const wxString& code) const;
    void clickStripBox(const wxString& code, bool on);

    // Keeps a picture of the window showing `page` as an artifact; the
    // number of colours it holds.
    static size_t screenshot(OptionsWindow& window, int page, const std::string& name);

    dialogtest::DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

}  // namespace formattest
