/*
 * Feeds the compiled-in PNG table into EmbeddedGraphics and turns some of its pictures into
 * cursors. The per-group functions each pick one group number out of the same table. The cursors
 * are then built by looking their pictures up by name, so the cursor pictures have to be
 * registered before createEmbeddedCursors runs.
 */
#include <wx/image.h>

#include "app/embeddedgraphics.h"
#include "app/embeddedimagedata.h"

namespace {

// Scans the whole table on each call, so the pictures of a group keep their table order; a number
// no entry carries adds nothing.
void registerGroup(int group)
{
    for (std::size_t i = 0; i < kEmbeddedImageCount; ++i) {
        const EmbeddedImageData& image = kEmbeddedImages[i];
        if (image.group == group)
            EmbeddedGraphics::addPng(image.name, image.bytes, image.size);
    }
}

void makeCursor(wxCursor& cursor, const char* imageName, int hotX, int hotY)
{
    const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(imageName);
    // A picture that is not registered or could not be decoded leaves the cursor as it was, and
    // start-up goes on.
    if (!bitmap.IsOk())
        return;
    wxImage image = bitmap.ConvertToImage();
    // The hot spot travels as image options, which wxCursor reads when it is built, so both are
    // set before that.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    cursor = wxCursor(image);
}

}  // namespace

void registerBrandingGraphics()
{
    registerGroup(1);
}
void registerCursorGraphics()
{
    registerGroup(2);
}
void registerDocumentGraphics()
{
    registerGroup(3);
}
void registerStatusBarGraphics()
{
    registerGroup(4);
}
void registerDialogGraphics()
{
    registerGroup(5);
}
void registerToolbarGraphics()
{
    registerGroup(6);
}
void registerResourceGraphics()
{
    registerGroup(7);
}

void createEmbeddedCursors()
{
    makeCursor(EmbeddedGraphics::cur_network_activity_fs, "cur_network_activity_fs_png", 9, 9);
    makeCursor(EmbeddedGraphics::cur_network_activity, "cur_network_activity_png", 9, 9);
    makeCursor(EmbeddedGraphics::cur_network_text, "cur_network_text_png", 9, 9);
    makeCursor(EmbeddedGraphics::cur_network_text_hover, "cur_network_text_hover_png", 9, 9);
    makeCursor(EmbeddedGraphics::cur_network_image, "cur_network_image_png", 9, 9);
    makeCursor(EmbeddedGraphics::cur_tie_ff, "cur_tie_ff_png", 3, 0);
    makeCursor(EmbeddedGraphics::cur_tie_finish, "cur_tie_finish_png", 3, 0);
    makeCursor(EmbeddedGraphics::cur_tie_fs, "cur_tie_fs_png", 3, 0);
    makeCursor(EmbeddedGraphics::cur_tie_sf, "cur_tie_sf_png", 3, 0);
    makeCursor(EmbeddedGraphics::cur_tie_ss, "cur_tie_ss_png", 3, 0);
    makeCursor(EmbeddedGraphics::cur_tie_start, "cur_tie_start_png", 3, 0);
}

void registerEmbeddedGraphics()
{
    registerBrandingGraphics();
    registerCursorGraphics();
    createEmbeddedCursors();
    registerDocumentGraphics();
    registerStatusBarGraphics();
    registerDialogGraphics();
    registerToolbarGraphics();
    registerResourceGraphics();
}
