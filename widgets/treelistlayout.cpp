// The rows' window: measuring rows, giving them positions, drawing them
// under the header, scrolling, and finding what lies under a point.
#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "widgets/treelistctrl.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"
#include "widgets/treelistnode.h"

namespace {

// Row heights grow by a little air: two pixels for small fonts, a tenth for large.
int withAir(int h)
{
    // A height of 16 becomes 18 and 40 becomes 44. From 30 on the tenth is rounded down, so 30
    // gives 33 and 39 gives 42.
    return h < 30 ? h + 2 : h + h / 10;
}

// Light grey shows on a white background; on any other colour the lines are white.
wxColour lineColour(const wxWindow& window)
{
    return window.GetBackgroundColour() == *wxWHITE
               ? wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)
               : *wxWHITE;
}

}  // namespace

// ---------------------------------------------------------------------------
// Metrics

void TreeListMainWindow::ComputeLineHeight()
{
    // The common row height starts from the font and grows to the tallest image in either list.
    // With a spacing of 4, a character height of 16 gives 20; an image 24 high raises that to 28,
    // and withAir makes it 30.
    wxClientDC dc(this);
    dc.SetFont(normalFont_);
    int h = dc.GetCharHeight() + lineSpacing_;
    for (wxImageList* list : {normalImages_, buttonImages_}) {
        if (!list)
            continue;
        for (int i = 0; i < list->GetImageCount(); ++i) {
            int w = 0, ih = 0;
            list->GetSize(i, w, ih);
            if (ih > h)
                h = ih + lineSpacing_;
        }
    }
    lineHeight_ = withAir(h);
}

// Works out the sizes that layout, drawing and hit testing share, so it has to run before rows are
// placed or drawn. Halves are rounded down: a button 9 wide has 4 pixels left of its centre, and
// the remaining 5 are written elsewhere as buttonWidth_ - buttonWidth2_.
void TreeListMainWindow::CalculateMetrics()
{
    if (buttonImages_ && buttonImages_->GetImageCount() > 0) {
        buttonImages_->GetSize(0, buttonWidth_, buttonHeight_);
    } else if (HasFlag(wxTR_HAS_BUTTONS) || HasFlag(wxTR_TWIST_BUTTONS)) {
        buttonWidth_ = buttonHeight_ = 9;
    }
    buttonWidth2_ = buttonWidth_ / 2;
    buttonHeight2_ = buttonHeight_ / 2;
    if (normalImages_ && normalImages_->GetImageCount() > 0) {
        normalImages_->GetSize(0, imageWidth_, imageHeight_);
        imageWidth2_ = imageWidth_ / 2;
        imageHeight2_ = imageHeight_ / 2;
    }
    if (HasButtons()) {
        // One level must be at least as wide as its button with some room. The drawn button needs
        // 9 + 5 = 14 and gets the minimum of 16; button images 20 wide give 22. Without buttons
        // indent_ stays as it is.
        const int wanted = buttonWidth_ + (buttonImages_ ? 2 : 5);
        indent_ = static_cast<unsigned short>(std::max(16, wanted));
    }
}

const wxFont& TreeListMainWindow::RowFont(const TreeListNode* node) const
{
    // A font set in the row's attributes wins over bold. Measuring and drawing both ask here, so
    // the widths fit the text that is drawn.
    if (node->attr && node->attr->HasFont() && node->attr->GetFont().IsOk())
        return node->attr->GetFont();
    return node->IsBold() ? boldFont_ : normalFont_;
}

int TreeListMainWindow::RowHeight(const TreeListNode* node) const
{
    return HasFlag(wxTR_HAS_VARIABLE_ROW_HEIGHT) ? node->height : lineHeight_;
}

// Left edge of the main column. Hidden columns take no room: with widths 100 and 50 before it and
// the second one hidden, the result is 100.
int TreeListMainWindow::MainColumnOffset() const
{
    int x = 0;
    for (int i = 0; i < mainColumn_ && i < ColumnCount(); ++i)
        if (header_->IsColumnShown(i))
            x += header_->GetColumnWidth(i);
    return x;
}

// The x of the button's centre, where the connecting lines meet as well. With buttons 9 wide, an
// indent of 16, no lines at the root and the main column first, level 0 gives 2 + 5 = 7 and level
// 1 gives 23. Under a hidden root the levels count from 1, so level 1 gives 7.
int TreeListMainWindow::TreePartX(int level) const
{
    int x = MainColumnOffset() + (HasFlag(wxTR_LINES_AT_ROOT) ? 7 : 2);
    x += HasButtons() ? buttonWidth_ - buttonWidth2_ : indent_ - indent_ / 2;
    x += indent_ * (HasFlag(wxTR_HIDE_ROOT) ? level - 1 : level);
    return x;
}

// Where the main column's label starts, as drawing places it.
int TreeListMainWindow::MainTextX(const TreeListNode* node, int rowX, int textWidth) const
{
    // DrawItem repeats this arithmetic and the two must agree, or clicks would miss the label
    // until the next painting. For rowX 7 and buttons 9 wide the content starts at 19; an image 16
    // wide takes 18, so the text starts at 37.
    int x = rowX + 2 + (HasButtons() ? buttonWidth_ - buttonWidth2_ + 5 : -(indent_ / 2));
    const int image = normalImages_ ? node->CurrentImage() : -1;
    const int imageUsed = image != -1 ? imageWidth_ + 2 : 0;
    const int lineOffset = HasFlag(TL_COLUMN_LINES) ? 1 : 0;
    const int width = header_->GetColumnWidth(mainColumn_);
    const int alignment = header_->GetColumnAlignment(mainColumn_);
    // The room left over in the column. Width 200, image part 18, text 60 and no column lines
    // leave 120: right alignment shifts by 120, centring by 60. With no room left there is no
    // shift, so the beginning of a long text stays in view.
    int d = width - imageUsed - textWidth - lineOffset - 2;
    if (alignment == wxALIGN_RIGHT && d >= 1)
        x += d;
    else if (alignment == wxALIGN_CENTRE && (d /= 2) >= 1)
        x += d;
    return x + imageUsed;
}

void TreeListMainWindow::MeasureItem(TreeListNode* node, wxDC& dc)
{
    dc.SetFont(RowFont(node));
    wxString text = node->GetText(mainColumn_);
    // An empty text has no height of its own; a space stands in for it so that the row is still
    // one line high.
    if (text.empty())
        text = " ";
    wxCoord textWidth = 0, textHeight = 0;
    dc.GetTextExtent(text, &textWidth, &textHeight);
    dc.SetFont(normalFont_);
    const int h = withAir(std::max<int>(textHeight, imageHeight_));
    // A height beyond 255 keeps its low bits; it is used only with
    // wxTR_HAS_VARIABLE_ROW_HEIGHT.
    node->height = static_cast<uint8_t>(h);
    // Raises the common height and never lowers it here, so a single tall row makes all rows of a
    // uniform tree taller. ComputeLineHeight sets it afresh.
    if (lineHeight_ < h)
        lineHeight_ = h;
    node->width = static_cast<int16_t>(imageWidth_ + textWidth + 2);
}

// ---------------------------------------------------------------------------
// Layout

void TreeListMainWindow::PlaceRows(TreeListNode* node, wxDC& dc, int level, int& y)
{
    // `y` is passed by reference through the whole recursion and always holds the top of the next
    // row. A hidden root takes no height, and its children are placed even if it isn't expanded.
    // Rows inside closed branches are not reached and keep their old positions, so their x and y
    // must not be relied on.
    const bool hiddenRoot = level == 0 && HasFlag(wxTR_HIDE_ROOT);
    if (!hiddenRoot) {
        MeasureItem(node, dc);
        node->x = TreePartX(level);
        node->y = y;
        // Measured again because node->width includes the image, while MainTextX needs the text
        // alone.
        dc.SetFont(RowFont(node));
        wxString text = node->GetText(mainColumn_);
        wxCoord textWidth = 0;
        dc.GetTextExtent(text.empty() ? wxString(" ") : text, &textWidth, nullptr);
        dc.SetFont(normalFont_);
        node->textX = MainTextX(node, node->x, textWidth);
        y += RowHeight(node);
        if (!node->IsExpanded())
            return;
    }
    for (TreeListNode* child : node->children)
        PlaceRows(child, dc, level + 1, y);
}

void TreeListMainWindow::ComputePositions()
{
    if (!root_ || !header_)
        return;
    wxClientDC dc(this);
    PrepareDC(dc);
    dc.SetFont(normalFont_);
    dc.SetPen(dottedPen_);
    // Has to come before PlaceRows, which uses the button, image and indent sizes for each row.
    CalculateMetrics();
    // Rows start at the top, where painting draws them.
    int y = 0;
    PlaceRows(root_, dc, 0, y);
}

void TreeListMainWindow::LayoutIfDirty()
{
    if (!dirty_)
        return;
    // Cleared before the work, so that a call arriving here meanwhile returns at once. Positions
    // come before scrollbars, because the scroll range is taken from the lowest row.
    dirty_ = false;
    ComputePositions();
    UpdateScrollbars();
    // The rows may have moved: all of them are drawn again. Laid out by a
    // mouse event before the window is idle (a quick click on an expand
    // button), they would otherwise stay drawn where they were.
    Refresh();
}

// Changes only mark the layout dirty, so several of them before the next idle moment cost a single
// layout.
void TreeListMainWindow::OnIdle(wxIdleEvent& event)
{
    LayoutIfDirty();
    event.Skip();
}

namespace {

// Follows the open branches only, since rows in closed ones may hold positions from an earlier
// layout. A hidden root counts as open and has no height itself.
int lowestBottom(const TreeListNode* node, const TreeListMainWindow& window, bool hiddenRoot)
{
    int bottom = hiddenRoot ? 0 : node->y + window.RowHeight(node);
    if (node->IsExpanded() || hiddenRoot)
        for (const TreeListNode* child : node->children)
            bottom = std::max(bottom, lowestBottom(child, window, false));
    return bottom;
}

}  // namespace

void TreeListMainWindow::UpdateScrollbars()
{
    if (!root_ || !header_) {
        SetScrollbars(0, 0, 0, 0);
        return;
    }
    int xUnit = 0, yUnit = 0;
    GetScrollPixelsPerUnit(&xUnit, &yUnit);
    // Until scrolling has been set up the units are 0, and the divisions below need real ones.
    if (xUnit == 0)
        xUnit = GetCharWidth();
    if (yUnit == 0)
        yUnit = lineHeight_;
    const int width = header_->GetWidth() + 2;
    // The spare unit makes up for the rounding down: with a unit of 20 and the lowest row ending
    // at 215, 237 / 20 gives 11 units, or 220 pixels, which still holds the row.
    const int height = lowestBottom(root_, *this, HasFlag(wxTR_HIDE_ROOT)) + yUnit + 2;
    int xPos = 0, yPos = 0;
    GetViewStart(&xPos, &yPos);
    // If all columns fit, a leftover sideways offset would hide the first of them for no reason.
    if (width < GetClientSize().x)
        xPos = 0;
    // The last argument suppresses the redraw; LayoutIfDirty asks for a full one itself.
    SetScrollbars(xUnit, yUnit, width / xUnit, height / yUnit, xPos, yPos, true);
}

void TreeListMainWindow::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxScrolledCanvas::ScrollWindow(dx, dy, rect);
    // The titles follow the rows sideways at once.
    if (dx != 0 && header_) {
        // Refresh only marks the header for painting; Update paints it before the call returns.
        header_->Refresh();
        header_->Update();
    }
}

// ---------------------------------------------------------------------------
// Painting

void TreeListMainWindow::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    PrepareDC(dc);
    const wxRegion exposed = GetUpdateRegion();
    DrawRows(dc, &exposed);
}

void TreeListMainWindow::DrawRows(wxDC& dc, const wxRegion* exposed)
{
    // A null `exposed` means that every row is drawn, not just those in need of repainting.
    if (!root_ || ColumnCount() == 0)
        return;
    CalculateMetrics();
    dc.SetFont(normalFont_);
    dc.SetPen(dottedPen_);
    int y = 0;
    DrawLevel(root_, dc, 0, y, MainColumnOffset(), exposed);
    // While a column is resized its new border shows across the rows.
    const int lineX = header_->ResizeLineX();
    // Drawn last so that it lies over the rows. The dc is already shifted by the scrolling, so the
    // line starts at the unscrolled y of the window's top edge: scrolled down by 300 in a window
    // 200 high, it runs from 300 to 500.
    if (lineX >= 0) {
        const wxSize client = GetClientSize();
        int top = 0;
        CalcUnscrolledPosition(0, 0, nullptr, &top);
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(lineX, top, lineX, top + client.y);
    }
}

void TreeListMainWindow::DrawLevel(TreeListNode* node, wxDC& dc, int level, int& y, int mainOffset,
                                   const wxRegion* exposed)
{
    if (level == 0 && HasFlag(wxTR_HIDE_ROOT)) {
        for (TreeListNode* child : node->children)
            DrawLevel(child, dc, 1, y, mainOffset, exposed);
        return;
    }
    // Positions are set again for each row reached, exposed or not, because `y` must advance past
    // all of them for the later rows to land where PlaceRows put them.
    const int x = TreePartX(level);
    node->x = x;
    node->y = y;
    const int h = RowHeight(node);
    const int yMid = y + h / 2;
    y += h;
    const int mainWidth = header_->GetColumnWidth(mainColumn_);

    int deviceX = 0, deviceY = 0;
    // The update region is in window coordinates while the rows are in unscrolled ones, so the
    // row's top is converted before the test.
    CalcScrolledPosition(0, node->y, &deviceX, &deviceY);
    const bool isExposed =
        !exposed || exposed->Contains(wxRect(deviceX, deviceY, 10000, h)) != wxOutRegion;
    if (isExposed) {
        if (HasFlag(wxTR_ROW_LINES)) {
            dc.SetPen(wxPen(lineColour(*this)));
            const int total = header_->GetWidth();
            dc.DrawLine(0, node->y, total, node->y);
            dc.DrawLine(0, node->y + h, total, node->y + h);
        }
        // Comes before lines and buttons, since the highlight it fills in would otherwise cover
        // them.
        DrawItem(node, dc);

        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(dottedPen_);
        // Keeps the tree part of deeply nested rows from running into the columns to the right.
        dc.SetClippingRegion(mainOffset, node->y, mainWidth, 10000);
        const bool hasButtons = HasButtons();
        if (!HasFlag(wxTR_NO_LINES)) {
            // Starts at the parent's vertical line, one indent to the left: for x 23 and an indent
            // of 16 that is 7. At the outermost level it is held inside the column.
            const int xStart = std::max(x - int(indent_), mainOffset + 2);
            // The line is broken to leave room for the button. With x 7 and a width of 9 it stops
            // at 3 and goes on from 12 to 17.
            if (hasButtons && node->HasChildren()) {
                dc.DrawLine(xStart, yMid, x - buttonWidth2_, yMid);
                dc.DrawLine(x + buttonWidth_ - buttonWidth2_, yMid,
                            x + buttonWidth_ - buttonWidth2_ + 5, yMid);
            } else if (hasButtons) {
                dc.DrawLine(xStart, yMid, x + buttonWidth_ - buttonWidth2_ + 5, yMid);
            } else {
                dc.DrawLine(xStart, yMid, x - indent_ / 2, yMid);
            }
        }
        if (node->HasChildren() && hasButtons) {
            if (buttonImages_) {
                // The button images are taken in this order: closed, closed and selected, open,
                // open and selected.
                int image = node->IsExpanded() ? 2 : 0;
                if (node->IsSelected())
                    ++image;
                const int bx = x - buttonWidth2_ + 2;
                const int by = yMid - buttonHeight2_;
                dc.SetClippingRegion(bx, by, buttonWidth_, buttonHeight_);
                buttonImages_->Draw(image, dc, bx, by, wxIMAGELIST_DRAW_TRANSPARENT);
                // Removes all clipping, not just the button's, so the column's own is set again on
                // the next line.
                dc.DestroyClippingRegion();
                dc.SetClippingRegion(mainOffset, node->y, mainWidth, 10000);
            } else if (HasFlag(wxTR_TWIST_BUTTONS)) {
                dc.SetPen(*wxBLACK_PEN);
                dc.SetBrush(highlightBrush_);
                const int w = buttonWidth_, bh = buttonHeight_;
                const int hw = buttonWidth2_, hh = buttonHeight2_;
                wxPoint points[3];
                // An open branch gets a triangle pointing down, a closed one a triangle pointing
                // right.
                if (node->IsExpanded()) {
                    points[0] = wxPoint(x - hw - 1, yMid - bh / 3);
                    points[1] = wxPoint(x + hw + 1, yMid - bh / 3);
                    points[2] = wxPoint(x, yMid - bh / 3 + hh + 1);
                } else {
                    points[0] = wxPoint(x - w / 3, yMid - hh - 1);
                    points[1] = wxPoint(x - w / 3, yMid + hh + 1);
                    points[2] = wxPoint(x - w / 3 + hw + 1, yMid);
                }
                dc.DrawPolygon(3, points, 0, 0, wxODDEVEN_RULE);
            } else {
                wxRendererNative::GetDefault().DrawTreeItemButton(
                    this, dc,
                    wxRect(x - buttonWidth2_, yMid - buttonHeight2_, buttonWidth_, buttonHeight_),
                    node->IsExpanded() ? wxCONTROL_EXPANDED : 0);
            }
        }
        dc.DestroyClippingRegion();
    }

    // DrawItem and the buttons leave their own brush, pen and text colour behind; the rows that
    // follow start from these.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(dottedPen_);
    dc.SetTextForeground(*wxBLACK);
    if (!node->IsExpanded())
        return;

    int lineStart = imageWidth_ > 0 ? yMid + imageHeight2_ : yMid + h / 2;
    const std::vector<TreeListNode*> children = node->children;
    for (TreeListNode* child : children) {
        const int childTop = y;
        DrawLevel(child, dc, level + 1, y, mainOffset, exposed);
        // Set anew for each child, because drawing the child's row has removed the clipping.
        dc.SetClippingRegion(mainOffset, node->y, mainWidth, 10000);
        if (!HasFlag(wxTR_NO_LINES)) {
            dc.SetPen(dottedPen_);
            const int end = childTop + h / 2;
            // The vertical line grows piece by piece, each starting where the last ended. It
            // thereby passes the open rows beneath an earlier child and stops at the middle of the
            // last one.
            dc.DrawLine(x, lineStart, x, end);
            lineStart = end;
        }
        dc.DestroyClippingRegion();
    }
}

void TreeListMainWindow::DrawItem(TreeListNode* node, wxDC& dc)
{
    const wxFont& font = RowFont(node);
    dc.SetFont(font);
    const wxColour textColour = node->attr && node->attr->HasTextColour()
                                    ? node->attr->GetTextColour()
                                    : GetForegroundColour();
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    const wxColour background = node->attr && node->attr->HasBackgroundColour()
                                    ? node->attr->GetBackgroundColour()
                                    : GetBackgroundColour();

    const int total = header_->GetWidth();
    const int h = RowHeight(node);
    const int columnLine = HasFlag(TL_COLUMN_LINES) ? 1 : 0;
    const int rowLine = HasFlag(wxTR_ROW_LINES) ? 1 : 0;

    dc.SetClippingRegion(0, node->y, total, h);
    wxString mainText = node->GetText(mainColumn_);
    wxCoord textWidth = 0, textHeight = 0;
    dc.GetTextExtent(mainText.empty() ? wxString(" ") : mainText, &textWidth, &textHeight);

    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);

    // Selection and focus colours of a row.
    auto chooseColours = [&]() {
        // The strong highlight means that keys act here: a selected row is drawn paler without the
        // focus and during a drag. An unselected row keeps the background brush chosen above, and
        // the current one gets a black border while focused.
        if (node->IsSelected()) {
            if (hasFocus_ && !dragging_) {
                dc.SetBrush(highlightBrush_);
                dc.SetPen(*wxBLACK_PEN);
            } else {
                dc.SetBrush(unfocusedHighlightBrush_);
                dc.SetPen(*wxTRANSPARENT_PEN);
            }
            dc.SetTextForeground(highlightText);
        } else if (node == current_) {
            dc.SetPen(hasFocus_ ? *wxBLACK_PEN : *wxTRANSPARENT_PEN);
            dc.SetTextForeground(textColour);
        } else {
            dc.SetTextForeground(textColour);
        }
    };

    const bool fullRow = HasFlag(wxTR_FULL_ROW_HIGHLIGHT);
    if (fullRow) {
        chooseColours();
        // Starts below the separating line, which DrawLevel has already drawn along the row's top.
        dc.DrawRectangle(0, node->y + rowLine, total, h - rowLine);
    } else {
        dc.SetTextForeground(textColour);
    }

    const int textY = h > textHeight ? (h - textHeight) / 2 : 0;
    const int imageY = h > imageHeight_ ? (h - imageHeight_) / 2 : 0;

    int x0 = 0;
    // x0 is the left edge of the current column and advances over shown columns only, as the
    // titles' widths do.
    for (int column = 0; column < ColumnCount(); ++column) {
        if (!header_->IsColumnShown(column))
            continue;
        const int cw = header_->GetColumnWidth(column);
        dc.SetClippingRegion(x0, node->y, cw, h);

        int x = 0;
        int image = -1;
        const bool isMain = column == mainColumn_;
        if (isMain) {
            // node->x already contains the main column's offset, so x0 is not added here. This
            // must stay in step with MainTextX.
            x = node->x + 2 +
                (HasButtons() ? buttonWidth_ - buttonWidth2_ + 5 : -(int(indent_) / 2));
            if (normalImages_)
                image = node->CurrentImage();
        } else {
            x = x0 + 2;
            image = node->GetColumnImage(column);
        }
        const int imageUsed = image != -1 ? imageWidth_ + 2 : 0;

        const wxString text = isMain ? mainText : node->GetText(column);
        const int alignment = header_->GetColumnAlignment(column);
        if (alignment == wxALIGN_RIGHT || alignment == wxALIGN_CENTRE) {
            wxCoord w = 0;
            dc.GetTextExtent(text, &w, nullptr);
            int d = cw - imageUsed - w - columnLine - 2;
            if (alignment == wxALIGN_CENTRE)
                d /= 2;
            if (d >= 1)
                x += d;
        }
        const int textX = x + imageUsed;
        // HitTestRow finds the icon and the label by this value, so it is stored as drawn.
        if (isMain)
            node->textX = textX;

        if (!fullRow) {
            // Without full-row highlighting only the box behind the main label is coloured. The
            // other columns take the plain text colour back, or those after the main one would
            // inherit the highlighted one.
            if (isMain) {
                chooseColours();
                dc.DrawRectangle(textX, node->y + rowLine, textWidth, h - rowLine);
            } else {
                dc.SetTextForeground(textColour);
            }
        }

        if (columnLine) {
            dc.SetPen(wxPen(lineColour(*this)));
            dc.DrawLine(x0 + cw - 1, node->y, x0 + cw - 1, node->y + h);
        }

        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        if (image != -1 && normalImages_)
            normalImages_->Draw(image, dc, x, node->y + imageY, wxIMAGELIST_DRAW_TRANSPARENT);
        dc.DrawText(text, textX, node->y + textY);

        dc.DestroyClippingRegion();
        x0 += cw;
    }
    dc.SetFont(normalFont_);
    dc.DestroyClippingRegion();
}

// ---------------------------------------------------------------------------
// Repainting

void TreeListMainWindow::RefreshRow(TreeListNode* node)
{
    // While a layout is pending the stored y may be wrong, and LayoutIfDirty redraws everything
    // anyway. Null is accepted because callers pass current_, which may be unset.
    if (!node || dirty_)
        return;
    int deviceX = 0, deviceY = 0;
    CalcScrolledPosition(0, node->y, &deviceX, &deviceY);
    const int width = std::max(GetVirtualSize().x, GetClientSize().x);
    RefreshRect(wxRect(deviceX, deviceY, width, RowHeight(node)), true);
}

void TreeListMainWindow::RefreshSelected()
{
    if (!root_)
        return;
    for (TreeListNode* n = root_; n; n = Next(n, true))
        if (n->IsSelected())
            RefreshRow(n);
}

void TreeListMainWindow::OnSetFocus(wxFocusEvent& event)
{
    // Set before the rows are redrawn, as their highlight and the current row's border depend on
    // it.
    hasFocus_ = true;
    // The keys go on from a row the user can see: the chosen one, else the
    // top row, ringed but not chosen.
    if (!current_)
        current_ = selected_ ? selected_ : TopRow();
    RefreshSelected();
    RefreshRow(current_);
    event.Skip();
}

void TreeListMainWindow::OnKillFocus(wxFocusEvent& event)
{
    hasFocus_ = false;
    RefreshSelected();
    RefreshRow(current_);
    event.Skip();
}

// ---------------------------------------------------------------------------
// Visibility and scrolling

bool TreeListMainWindow::GetBoundingRect(TreeListNode* node, wxRect& rect) const
{
    // Gives window coordinates from the last layout, without starting a new one. A row at y 200
    // with the view 3 units of 20 down gets 140. The width covers image and main label, not the
    // whole row.
    if (!node)
        return false;
    int xUnit = 0, yUnit = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&xUnit, &yUnit);
    GetViewStart(&startX, &startY);
    rect = wxRect(node->x - startX * xUnit, node->y - startY * yUnit, node->width, RowHeight(node));
    return true;
}

bool TreeListMainWindow::IsVisible(TreeListNode* node, bool fullRow) const
{
    if (!node)
        return false;
    // One closed ancestor is enough to hide a row, and its stored position can't be used then. A
    // hidden root doesn't count as closed.
    for (TreeListNode* p = node->parent; p; p = p->parent) {
        const bool hiddenRoot = p == root_ && HasFlag(wxTR_HIDE_ROOT);
        if (!hiddenRoot && !p->IsExpanded())
            return false;
    }
    wxRect rect;
    GetBoundingRect(node, rect);
    if (rect.height == 0 || (rect.width == 0 && !fullRow))
        return false;
    const wxSize client = GetClientSize();
    // A row partly inside the window counts as visible. With fullRow the sideways position doesn't
    // matter, since the row spans all columns.
    if (rect.GetBottom() < 0 || rect.y > client.y)
        return false;
    if (fullRow)
        return true;
    return !(rect.GetRight() < 0 || rect.x > client.x);
}

TreeListNode* TreeListMainWindow::NextVisible(TreeListNode* node, bool fullRow) const
{
    // Goes on until IsVisible agrees, so rows scrolled out of the window are passed over as well
    // as those in closed branches.
    for (node = Next(node, false); node; node = Next(node, false))
        if (IsVisible(node, fullRow))
            return node;
    return nullptr;
}

TreeListNode* TreeListMainWindow::PrevVisible(TreeListNode* node, bool fullRow) const
{
    for (node = Prev(node, true); node; node = Prev(node, true))
        if (IsVisible(node, fullRow))
            return node;
    return nullptr;
}

void TreeListMainWindow::ScrollTo(TreeListNode* node)
{
    if (!node)
        return;
    // A row that has just been revealed by opening its parents has no valid position until this
    // has run.
    LayoutIfDirty();
    int xUnit = 0, yUnit = 0, startX = 0, startY = 0;
    GetScrollPixelsPerUnit(&xUnit, &yUnit);
    GetViewStart(&startX, &startY);
    const int top = startY * yUnit;
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    const int h = RowHeight(node);
    // -1 stands for a row already in view, for which nothing scrolls. A row above the window is
    // brought to its top. One below is brought to the bottom: with a unit of 20, a height of 200
    // and a row 20 high at 300, 142 / 20 gives 7, so the view covers 140 to 340 and holds the row.
    int position = -1;
    if (node->y < top + 3)
        position = yUnit ? node->y / yUnit : 0;
    else if (top + client.y < node->y + h)
        position = yUnit ? (node->y + h + yUnit - client.y + 2) / yUnit : 0;
    if (position < 0)
        return;
    // The horizontal start is passed through unchanged, so the move is vertical only.
    SetScrollbars(xUnit, yUnit, xUnit ? virtualSize.x / xUnit : 0,
                  yUnit ? virtualSize.y / yUnit : 0, startX, std::max(0, position));
}

void TreeListMainWindow::EnsureVisible(TreeListNode* node)
{
    if (!node)
        return;
    // Opens the ancestors first, as only then can the row be given a place to scroll to.
    // RefreshRow comes last because it does nothing while a layout is pending, and ScrollTo has
    // that done.
    for (TreeListNode* p = node->parent; p; p = p->parent)
        Expand(p);
    ScrollTo(node);
    RefreshRow(node);
}

// ---------------------------------------------------------------------------
// Hit testing

TreeListNode* TreeListMainWindow::HitTest(const wxPoint& point, int& flags, int& column)
{
    // Takes window coordinates. A point outside the window gets the flags of the sides it lies
    // beyond, two of them at a corner, and no row.
    flags = 0;
    column = -1;
    const wxSize size = GetSize();
    if (point.x < 0)
        flags |= wxTREE_HITTEST_TOLEFT;
    if (point.x > size.x)
        flags |= wxTREE_HITTEST_TORIGHT;
    if (point.y < 0)
        flags |= wxTREE_HITTEST_ABOVE;
    if (point.y > size.y)
        flags |= wxTREE_HITTEST_BELOW;
    if (flags)
        return nullptr;
    if (root_) {
        LayoutIfDirty();
        const wxPoint logical = CalcUnscrolledPosition(point);
        if (TreeListNode* hit = HitTestRow(root_, logical, flags, column, 0))
            return hit;
    }
    // The search may have left a column behind on its way, so both results are reset for a miss.
    flags = wxTREE_HITTEST_NOWHERE;
    column = -1;
    return nullptr;
}

TreeListNode* TreeListMainWindow::HitTestRow(TreeListNode* node, const wxPoint& point, int& flags,
                                             int& column, int level)
{
    // Takes unscrolled coordinates and relies on a finished layout. `column` is set as soon as a
    // row is examined, even if the point lies on none, so it means something only together with a
    // returned row.
    const bool hiddenRoot = level == 0 && HasFlag(wxTR_HIDE_ROOT);
    if (!hiddenRoot) {
        if (point.x > header_->GetWidth())
            return nullptr;
        column = header_->XToColumn(point.x);
        const int h = RowHeight(node);
        // Both edges are included, so a point on the border shared by two rows goes to the upper
        // one, which is examined first: with rows 20 high, y 20 still belongs to the row at 0.
        if (point.y >= node->y && point.y <= node->y + h) {
            const int mid = node->y + h / 2;
            flags |=
                point.y < mid ? wxTREE_HITTEST_ONITEMUPPERPART : wxTREE_HITTEST_ONITEMLOWERPART;
            int mainRight = 0;
            for (int i = 0; i <= mainColumn_ && i < ColumnCount(); ++i)
                mainRight += header_->GetColumnWidth(i);
            const int bx = node->x - buttonWidth2_;
            const int by = mid - buttonHeight2_;
            const int iy = mid - imageHeight2_;
            // The first part that matches wins, and its flag joins the one for the upper or lower
            // half. The boxes follow the drawing: with textX at 37 and an image 16 wide, the icon
            // reaches from 19 to 35.
            if (node->HasChildren() && HasButtons() && point.x >= bx &&
                point.x <= bx + buttonWidth_ && point.y >= by && point.y <= by + buttonHeight_) {
                flags |= wxTREE_HITTEST_ONITEMBUTTON;
            } else if (imageWidth_ > 0 && point.x >= node->textX - imageWidth_ - 2 &&
                       point.x <= node->textX - 2 && point.y >= iy &&
                       point.y <= iy + imageHeight_) {
                flags |= wxTREE_HITTEST_ONITEMICON;
            } else if (point.x >= node->textX && point.x <= node->textX + node->width) {
                flags |= wxTREE_HITTEST_ONITEMLABEL;
            } else if (point.x < node->x) {
                flags |= wxTREE_HITTEST_ONITEMINDENT;
            } else if (point.x > node->textX + node->width && point.x <= mainRight) {
                flags |= wxTREE_HITTEST_ONITEMRIGHT;
            } else if (column >= 0 && column != mainColumn_) {
                flags |= TL_HITTEST_ONCOLUMN;
            }
            return node;
        }
        if (!node->IsExpanded())
            return nullptr;
    }
    for (TreeListNode* child : node->children) {
        // Each child works on a copy, so the flags of a branch without a hit are not carried into
        // the result.
        int childFlags = flags;
        if (TreeListNode* hit = HitTestRow(child, point, childFlags, column, level + 1)) {
            flags = childFlags;
            return hit;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Best widths for the header

int TreeListMainWindow::MeasureItemWidth(int column, TreeListNode* node, wxDC& dc)
{
    if (!node)
        return 0;
    dc.SetFont(RowFont(node));
    wxCoord w = 0;
    dc.GetTextExtent(node->GetText(column), &w, nullptr);
    dc.SetFont(normalFont_);
    // Text 60 wide needs 68 in an ordinary column. In the main column add 2, then 14 for buttons 9
    // wide, 16 for an image and 16 for one shown ancestor, 116 in all. A hidden root is not
    // counted as an ancestor, just as TreePartX gives it no indent.
    int width = w + 8;
    if (column == mainColumn_) {
        width += 2;
        if (HasFlag(wxTR_LINES_AT_ROOT))
            width += 5;
        if (HasButtons())
            width += buttonWidth_ + 5;
        if (node->CurrentImage() != -1)
            width += imageWidth_;
        int ancestors = 0;
        for (TreeListNode* p = node->parent; p; p = p->parent)
            if (!(p == root_ && HasFlag(wxTR_HIDE_ROOT)))
                ++ancestors;
        width += indent_ * ancestors;
    }
    return width;
}

int TreeListMainWindow::BestColumnWidth(int column, TreeListNode* parent)
{
    // The window's width is the upper limit. Once a row exceeds it the rest needs no measuring, so
    // a long tree can finish early. A null parent means the whole tree.
    const int clientWidth = GetClientSize().x;
    if (!parent)
        parent = root_;
    if (!parent)
        return 0;
    wxClientDC dc(this);
    int best = 0;
    if (!HasFlag(wxTR_HIDE_ROOT)) {
        best = std::max(0, MeasureItemWidth(column, parent, dc));
        if (best > clientWidth)
            return clientWidth;
    }
    for (TreeListNode* child : parent->children) {
        best = std::max(best, MeasureItemWidth(column, child, dc));
        // Only open branches count, so the width suits the rows now shown and may be too small
        // after another branch is opened.
        if (child->IsExpanded() && !child->children.empty())
            best = std::max(best, BestColumnWidth(column, child));
        if (best > clientWidth)
            return clientWidth;
    }
    return best;
}
