// The activity table's Page Up, Page Down, Home and End: the current row
// moves by a page of the chart's rows, or to the first or the last row. A
// plain jump selects the row it lands on alone; an extending one (Shift or
// Ctrl held, as Ctrl extends the arrows' steps) adds every row it passes
// over and lands on. In update mode, as the arrows do, the jumps pass over
// the activities whose current dates lie wholly outside the update period.
#pragma once

#include <functional>
#include <vector>

class Activity;
class ProjectView;

namespace tablejumps {

enum class Jump { PageUp, PageDown, First, Last };

// The jump a key makes; false for any other key.
bool jumpOfKey(int keyCode, Jump& jump);

// Where a jump from `from` (null: no current row) lands among `rows`, in
// display order; null when it goes nowhere. `top` and `bottom` give a row's
// edges in pixels; a page is `pageHeight` pixels: a page down lands on the
// last row that ends within a page below the top of `from` (a page up on
// the first that starts within a page above its bottom), and at least on
// the next row.
const Activity* target(const std::vector<const Activity*>& rows, const Activity* from, Jump jump,
                       int pageHeight, const std::function<int(const Activity*)>& top,
                       const std::function<int(const Activity*)>& bottom);

// Makes the jump in the view's table.
void jump(ProjectView& view, Jump jump, bool extend);

}  // namespace tablejumps
