#include "app/embeddedgraphics.h"

#include <unordered_map>

#include <glog/logging.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/mstream.h>

#include "base/text.h"

wxCursor EmbeddedGraphics::cur_network_activity_fs;
wxCursor EmbeddedGraphics::cur_network_activity;
wxCursor EmbeddedGraphics::cur_network_text;
wxCursor EmbeddedGraphics::cur_network_text_hover;
wxCursor EmbeddedGraphics::cur_network_image;
wxCursor EmbeddedGraphics::cur_tie_ff;
wxCursor EmbeddedGraphics::cur_tie_finish;
wxCursor EmbeddedGraphics::cur_tie_fs;
wxCursor EmbeddedGraphics::cur_tie_sf;
wxCursor EmbeddedGraphics::cur_tie_ss;
wxCursor EmbeddedGraphics::cur_tie_start;

namespace {

using BitmapMap = std::unordered_map<wxString, wxBitmap, wxStringHash, wxStringEqual>;

BitmapMap& bitmaps()
{
    static BitmapMap map;
    return map;
}

bool pngHandlerAdded = false;

void ensurePngHandler()
{
    if (pngHandlerAdded)
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    pngHandlerAdded = true;
}

// Releases the pictures and cursors while the display is still open; static
// destruction at exit would come after it is gone.
class EmbeddedGraphicsModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { EmbeddedGraphics::clear(); }

private:
    wxDECLARE_DYNAMIC_CLASS(EmbeddedGraphicsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(EmbeddedGraphicsModule, wxModule);

}  // namespace

const wxBitmap& EmbeddedGraphics::addPng(const wxString& name, const unsigned char* data,
                                         std::size_t size)
{
    ensurePngHandler();
    BitmapMap& map = bitmaps();
    const auto found = map.find(name);
    if (found != map.end())
        return found->second;

    wxImage image;
    {
        // A bad picture is logged below; the framework would pop up a box.
        wxLogNull quiet;
        wxMemoryInputStream in(data, size);
        image.LoadFile(in, wxBITMAP_TYPE_PNG);
    }
    wxBitmap bitmap;
    if (image.IsOk())
        bitmap = wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
    else
        LOG(WARNING) << "Cannot decode the embedded image '" << qrv::toUtf8(name) << "'";
    return map.emplace(name, bitmap).first->second;
}

const wxBitmap& EmbeddedGraphics::getBitmap(const wxString& name)
{
    const BitmapMap& map = bitmaps();
    const auto found = map.find(name);
    return found == map.end() ? wxNullBitmap : found->second;
}

// Clears the program-wide cursor rather than setting the arrow for the
// whole program: on GTK a program-wide arrow covers every window's own
// cursor until cleared, so after the first leave the chart, timescale and
// header would all lose theirs.
void EmbeddedGraphics::showStandardCursor()
{
    wxSetCursor(wxNullCursor);
}

void EmbeddedGraphics::clear()
{
    bitmaps().clear();
    for (wxCursor* c : {&cur_network_activity_fs, &cur_network_activity, &cur_network_text,
                        &cur_network_text_hover, &cur_network_image, &cur_tie_ff, &cur_tie_finish,
                        &cur_tie_fs, &cur_tie_sf, &cur_tie_ss, &cur_tie_start})
        *c = wxCursor();
}
