// Keeping a picture of a window as a test artifact.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class wxBitmap;
class wxWindow;

namespace qvtest {

// Saves the bitmap as a PNG file and returns how many colours it holds
// (counted up to 64): a blank picture has one or two. ".png" is added to a
// file name that lacks it.
std::size_t savePicture(const wxBitmap& bitmap, const std::string& file);

// Keeps what the screen shows of `window` as <artifact folder>/<name>
// (".png" added when `name` lacks it) and returns the number of colours in
// the picture (up to 64). The window's top-level window is shown, raised and
// laid out first, and events are handled until it has painted and
// `painted`, when given, answers true (a part that has just appeared may not
// be drawn yet). A blank grab is taken again a few times; a window that is
// not on the screen, a picture that stays blank, or a `painted` that never
// answers true, fails the test.
std::size_t saveWindowPicture(wxWindow& window, const std::string& name,
                              const std::function<bool()>& painted = {});

// The toolkit eases a change of state (a radio button picked, a button
// enabled) over some frames: a picture taken meanwhile shows the old state.
// Turns that off for the whole test program; call once the toolkit has
// started and before any window is made.
void stopToolkitAnimations();

// Whether the toolkit animates changes of state.
bool toolkitAnimates();

}  // namespace qvtest
