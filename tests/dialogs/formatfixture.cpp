/*
 * Drives the Format window and its project window for the tests by setting values and sending
 * events directly to the controls' handlers. The control helpers store the value first and then
 * process the matching event, because handlers may read either one. The native dialog helpers look
 * up GTK functions at run time, fill in the chooser and then answer it. The fixture creates one
 * project, and its other methods all work through that document and view. Steps that change the
 * project window end by pumping events, so a test reads a settled state.
 */
#include "formatfixture.h"

#include <dlfcn.h>

#include <cairo.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "app/projectdocument.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/optionswindow.h"
#include "editor/codeselector.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"

namespace formattest {

void choose(wxChoice& choice, const wxString& item)
{
    // The match is case-sensitive. When the item is absent the assertion returns here, so the
    // selection stays as it was and no event is sent.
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
    // SetValue sends no event of its own, so the page would not hear of the change without the one
    // built below.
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
    // Read back from the control, not taken from the argument, so a value limited by the control's
    // range reaches the handler as the control holds it.
    event.SetPosition(control.GetValue());
    control.GetEventHandler()->ProcessEvent(event);
}

void pickFont(FontDescriptionPicker& picker, const wxFont& font)
{
    picker.choose(describeFont(font));
}

namespace {

// Handed to GTK by pointer as its own RGBA structure, so the four doubles must keep this order and
// type.
struct Rgba {
    double red, green, blue, alpha;
};

}  // namespace

void answerNativeDialog(wxDialog& dialog, int answer)
{
    using Respond = void (*)(void*, int);
    // Searches the libraries already loaded into the process, which avoids needing GTK's headers
    // here. The result is null if none of them exports the name.
    auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    ASSERT_NE(respond, nullptr);
    // GTK's own response ids, which differ from the wx ids. Any answer other than wxID_OK is sent
    // as a cancel.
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
    // Channels go from 0..255 to 0..1, so a red of 51 becomes 0.2. The alpha is fixed at opaque,
    // whatever the colour passed in has.
    const Rgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    set(selection(dialog.GetHandle()), &rgba);
    answerNativeDialog(dialog, wxID_OK);
}

// The description is a Pango font string, such as "Sans 12". It has to be set before the response,
// which ends the dialog.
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
    // The first dialog must be the Format window: the reference cast throws std::bad_cast for any
    // other.
    steps.push_back([step](wxDialog& dialog) { step(dynamic_cast<OptionsWindow&>(dialog)); });
    for (auto& next : more)
        steps.push_back(next);
    // Must exist before the window opens, since the call below returns only after the modal loop
    // has ended and the steps run inside that loop.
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
    // The processor's list keeps undone commands until a new one replaces them, so undo() does not
    // lower this count.
    return document->GetCommandProcessor()->GetCommands().GetCount();
}

wxString FormatFixture::lastCommandName() const
{
    // Null when nothing has been done or everything has been undone; the name is then empty.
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

namespace {

void sendMouse(wxWindow& window, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    event.SetLeftDown(leftDown);
    window.GetEventHandler()->ProcessEvent(event);
}

// Searches depth first, testing the window itself before its children, and returns the first match
// or null.
template <typename T>
T* findWindow(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(window))
        return found;
    for (wxWindow* child : window->GetChildren())
        if (T* found = findWindow<T>(child))
            return found;
    return nullptr;
}

}  // namespace

void FormatFixture::dragInHeader(const wxPoint& from, const wxPoint& to)
{
    ListHeaderWindow& header = *view->getHeader();
    const wxSize size = header.GetClientSize();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = cairo_create(surface);
    header.renderInto(cr, size);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    sendMouse(header, wxEVT_LEFT_DOWN, from, true);
    // Multiplying before dividing makes the last move land exactly on the end point: a drag of 40
    // pixels moves by 10, 20, 30 and 40.
    for (int step = 1; step <= 4; ++step)
        sendMouse(header, wxEVT_MOTION, from + (to - from) * step / 4, true);
    sendMouse(header, wxEVT_LEFT_UP, to, false);
    EXPECT_FALSE(ActiveMouseAction::get());
    dialogtest::pump();
}

void FormatFixture::widenFirstColumn(int pixels)
{
    const int width = static_cast<int>(layout().tableManager().columns().at(0).width);
    // Column widths are in unscrolled coordinates, so the scroll offset is subtracted: width 120
    // scrolled by 20 puts the edge at x 100.
    const wxPoint edge(width - view->getHeader()->horizontalOffset(), 10);
    dragInHeader(edge, edge + wxPoint(pixels, 0));
}

void FormatFixture::moveFirstColumnRight()
{
    const auto& columns = layout().tableManager().columns();
    const int first = static_cast<int>(columns.at(0).width);
    const int second = static_cast<int>(columns.at(1).width);
    const int offset = view->getHeader()->horizontalOffset();
    // With widths 100 and 80 and no scrolling, the drag runs from x 50 to x 144, four pixels past
    // the second column's middle at 140.
    dragInHeader(wxPoint(first / 2 - offset, 10), wxPoint(first + second / 2 + 4 - offset, 10));
}

wxCheckBox* FormatFixture::stripBox(const wxString& code) const
{
    auto* strip = findWindow<ActivityCodeSelector>(view->getFrameWindow());
    const CodeCtrl* box = strip ? strip->box(code) : nullptr;
    // Null both when the frame has no code strip and when the strip has no box for this code.
    return box ? box->checkBox() : nullptr;
}

void FormatFixture::clickStripBox(const wxString& code, bool on)
{
    wxCheckBox* box = stripBox(code);
    ASSERT_NE(box, nullptr) << code;
    check(*box, on);
    dialogtest::pump();
}

size_t FormatFixture::screenshot(OptionsWindow& window, int page, const std::string& name)
{
    window.notebook()->SetSelection(page);
    return qvtest::saveScreenshot(window, name);
}

}  // namespace formattest
