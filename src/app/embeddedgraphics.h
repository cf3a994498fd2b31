// The pictures and cursors compiled into the program. Start-up registers
// every picture under its name (decoding it once) and makes the cursors;
// windows and dialogs then look pictures up by name.
#pragma once

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/string.h>

class EmbeddedGraphics {
public:
    // Cursors made by createEmbeddedCursors; empty cursors until then. The
    // network ones aim at (9, 9), the tie ones point at (3, 0).
    static wxCursor cur_network_activity_fs;
    static wxCursor cur_network_activity;
    static wxCursor cur_network_text;
    static wxCursor cur_network_text_hover;
    static wxCursor cur_network_image;
    static wxCursor cur_tie_ff;
    static wxCursor cur_tie_finish;
    static wxCursor cur_tie_fs;
    static wxCursor cur_tie_sf;
    static wxCursor cur_tie_ss;
    static wxCursor cur_tie_start;

    // Decodes `size` bytes of PNG data and registers the picture under
    // `name`. A name registered before keeps its first picture and nothing
    // is decoded. Data that cannot be decoded leaves an invalid bitmap under
    // the name (and a warning in the log).
    static const wxBitmap& addPng(const wxString& name, const unsigned char* data,
                                  std::size_t size);

    // The picture registered under `name`, or wxNullBitmap. Callers copy it.
    static const wxBitmap& getBitmap(const wxString& name);

    // What a window does when the pointer leaves it, so that the pointer
    // shows the standard arrow. The toolkit shows each window's own cursor
    // under the pointer, and the arrow where a window has none, by itself;
    // a cursor set for the whole program would instead cover every window's
    // own from then on. So any such cursor is dropped here.
    static void showStandardCursor();

    // Drops every picture and cursor; the framework's clean-up calls it so
    // nothing outlives the display connection.
    static void clear();
};

// The registration functions, one per group of pictures, each adding its
// pictures in order.
void registerBrandingGraphics();
void registerCursorGraphics();
void registerDocumentGraphics();
void registerStatusBarGraphics();
void registerDialogGraphics();
void registerToolbarGraphics();
void registerResourceGraphics();

// Makes the eleven cursors from their registered pictures.
void createEmbeddedCursors();

// Registers every group in order, making the cursors right after the cursor
// pictures. Image handlers beyond PNG are the caller's business.
void registerEmbeddedGraphics();
