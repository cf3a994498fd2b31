#include "formatfixture.h"

#include <dlfcn.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "app/projectdocument.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/optionswindow.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace formattest {

void choose(wxChoice& choice, const wxString& item)
{
    const int index = choice.FindString(item, true);
    ASSERT_NE(index, wxNOT_FOUND) << item;
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(index);
    event.SetString(item);
    choice.GetEventHandler()->ProcessEvent(event);
}

void check(wxCheckBox& box, bool on)
{
    box.SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(on ? 1 : 0);
    box.GetEventHandler()->ProcessEvent(event);
}

void pick(wxRadioButton& button)
{
    button.SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button.GetId());
    event.SetEventObject(&button);
    event.SetInt(1);
    button.GetEventHandler()->ProcessEvent(event);
}

void spin(wxSpinCtrl& control, int value)
{
    control.SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, control.GetId());
    event.SetEventObject(&control);
    event.SetPosition(control.GetValue());
    control.GetEventHandler()->ProcessEvent(event);
}

void pickFont(FontDescriptionPicker& picker, const wxFont& font)
{
    picker.choose(describeFont(font));
}

namespace {

struct Rgba {
    double red, green, blue, alpha;
};

}  // namespace

void answerNativeDialog(wxDialog& dialog, int answer)
{
    using Respond = void (*)(void*, int);
    auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    ASSERT_NE(respond, nullptr);
    const int okResponse = -5;
    const int cancelResponse = -6;
    respond(dialog.GetHandle(), answer == wxID_OK ? okResponse : cancelResponse);
}

void chooseInNativeColourDialog(wxDialog& dialog, const wxColour& colour)
{
    using Selection = void* (*)(void*);
    using SetRgba = void (*)(void*, const Rgba*);
    auto selection = reinterpret_cast<Selection>(
        dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
    auto set =
        reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(set, nullptr);
    const Rgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    set(selection(dialog.GetHandle()), &rgba);
    answerNativeDialog(dialog, wxID_OK);
}

void chooseInNativeFontDialog(wxDialog& dialog, const char* description)
{
    using SetFont = void (*)(void*, const char*);
    auto set = reinterpret_cast<SetFont>(dlsym(RTLD_DEFAULT, "gtk_font_chooser_set_font"));
    ASSERT_NE(set, nullptr);
    set(dialog.GetHandle(), description);
    answerNativeDialog(dialog, wxID_OK);
}

FormatFixture::FormatFixture()
{
    document = shell.newProject(NewProjectChoice{"Depot", "", dialogtest::kToday, "5 Day"});
    view = dialogtest::DialogShell::viewOf(document);
    if (document)
        document->Modify(false);
}

size_t FormatFixture::runFormat(int page, const std::function<void(OptionsWindow&)>& step,
                                std::vector<std::function<void(wxDialog&)>> more)
{
    std::vector<qvtest::ModalScript::Step> steps;
    steps.push_back([step](wxDialog& dialog) { step(dynamic_cast<OptionsWindow&>(dialog)); });
    for (auto& next : more)
        steps.push_back(next);
    qvtest::ModalScript script(std::move(steps));
    showFormatOptions(*view, view->getFrameWindow(), page);
    dialogtest::pump();
    EXPECT_EQ(script.unexpected(), 0u);
    return script.shown();
}

LayoutData& FormatFixture::layout() const
{
    return *document->getProject()->activeLayout();
}

size_t FormatFixture::commandCount() const
{
    return document->GetCommandProcessor()->GetCommands().GetCount();
}

wxString FormatFixture::lastCommandName() const
{
    wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
    return command ? command->GetName() : wxString();
}

void FormatFixture::undo()
{
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    dialogtest::pump();
}

void FormatFixture::redo()
{
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    dialogtest::pump();
}

size_t FormatFixture::screenshot(OptionsWindow& window, int page, const std::string& name)
{
    window.notebook()->SetSelection(page);
    return qvtest::saveScreenshot(window, name);
}

}  // namespace formattest
