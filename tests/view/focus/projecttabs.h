// The bar of project tabs in the main window, as the user clicks it.
#pragma once

class wxWindow;

namespace focustest {

// A real click on the tab of the project window `frame`.
void clickTabOf(wxWindow& frame);

}  // namespace focustest
