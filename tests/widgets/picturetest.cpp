// The pictures the tests keep of their windows: a change of state made just
// before the picture shows in it, and a window that is not on the screen is
// not pictured in its place.
#include <algorithm>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "picture.h"
#include "testenv.h"
#include "widgetstest.h"

namespace picturetest {

namespace {

// A frame with two radio buttons, a check box and a disabled button, built anew by each test and
// taken down when the test's scope ends. The frame owns the controls as their ancestor, so the
// pointers here are only for reaching them and must not be used once it is destroyed.
struct Controls {
    Controls()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxPoint(40, 40), wxSize(300, 200));
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // wxRB_GROUP starts a group that the next radio button joins, so choosing the second also
        // clears the first: one SetValue changes how two controls look.
        first = new wxRadioButton(panel, wxID_ANY, "Hourly", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
        second = new wxRadioButton(panel, wxID_ANY, "Daily");
        box = new wxCheckBox(panel, wxID_ANY, "Billable");
        button = new wxButton(panel, wxID_OK, "OK");
        button->Disable();
        // The list's type is spelled out because the pointers are of different classes, from which
        // no common element type would be deduced.
        for (wxWindow* control : std::initializer_list<wxWindow*>{first, second, box, button})
            sizer->Add(control, 0, wxALL, 4);
        panel->SetSizer(sizer);
        frame->Show();
        wtest::pump();
    }
    ~Controls()
    {
        // Destroying a top-level window only queues its deletion; pumping afterwards lets that
        // happen before the next test opens its own frame.
        frame->Destroy();
        wtest::pump();
    }

    wxFrame* frame;
    wxRadioButton* first;
    wxRadioButton* second;
    wxCheckBox* box;
    wxButton* button;
};

wxImage load(const std::string& name)
{
    // Without a handler for PNG the load would fail, and adding one for each picture would pile up
    // duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxImage(wxString::FromUTF8(qvtest::artifactDir() + "/" + name), wxBITMAP_TYPE_PNG);
}

bool samePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, as std::equal reads as many bytes from b as a holds: three a
    // pixel, so 300 x 200 pixels make 180000. An image that failed to load equals nothing, not
    // even another failed one.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

}  // namespace

TEST(Pictures, ShowAChangeOfStateMadeJustBefore)
{
    Controls c;
    EXPECT_GT(qvtest::saveWindowPicture(*c.frame, "picture-controls-before.png"), 8u);

    c.second->SetValue(true);
    c.box->SetValue(true);
    c.button->Enable();
    // Nothing is pumped between the changes and this picture; a pump here would give the toolkit
    // time the test means to deny it.
    EXPECT_GT(qvtest::saveWindowPicture(*c.frame, "picture-controls-changed.png"), 8u);
    // Long after, when anything the toolkit eases has long come to rest.
    for (int i = 0; i < 50; ++i) {
        wxMilliSleep(20);
        wtest::pump();
    }
    EXPECT_GT(qvtest::saveWindowPicture(*c.frame, "picture-controls-at-rest.png"), 8u);

    const wxImage before = load("picture-controls-before.png");
    const wxImage changed = load("picture-controls-changed.png");
    const wxImage rest = load("picture-controls-at-rest.png");
    // Both comparisons are needed: this one fails if the picture still has the old state, the next
    // if it caught a state that changed later.
    EXPECT_FALSE(samePixels(before, changed)) << "the change shows";
    EXPECT_TRUE(samePixels(changed, rest)) << "the picture shows the new state, not a step "
                                              "on the way to it";
    EXPECT_FALSE(qvtest::toolkitAnimates());
}

TEST(Pictures, NameAlwaysEndsInPng)
{
    Controls c;
    EXPECT_GT(qvtest::saveWindowPicture(*c.frame, "picture-named-without-extension"), 8u);
    EXPECT_TRUE(wxFileExists(qvtest::artifactDir() + "/picture-named-without-extension.png"));
    EXPECT_FALSE(wxFileExists(qvtest::artifactDir() + "/picture-named-without-extension"));
}

TEST(Pictures, AWindowOffTheScreenIsNotPictured)
{
    Controls c;
    c.box->Hide();
    // Passes only if the call reports exactly one non-fatal failure containing this text. The
    // frame stays shown, so it is the hidden box alone that is refused.
    EXPECT_NONFATAL_FAILURE(qvtest::saveWindowPicture(*c.box, "picture-hidden.png"),
                            "not on the screen");
}

}  // namespace picturetest
