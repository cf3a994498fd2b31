// Lists that the keyboard walks always have a row to start from, and a row
// the program chooses is where the keys go on from.
//
// wx draws its list control itself on this toolkit, and its keys move from
// a current row that is not always the chosen one: after the rows are made
// anew while the list holds the keys there is none (End then does nothing
// and Down leaves the list), and the row the list rings as it takes the keys
// is not chosen, so the first Down chose the row after it.
#pragma once

class wxListCtrl;

// From now on, with no row chosen, the first Up or Down chooses the ringed
// row (the first row when none is ringed), and a list without a current row
// starts any other key (End, Page Down, a letter) from its first row.
void keepCurrentRow(wxListCtrl& list);

// Chooses row `row` of `list` alone, as a click would (the list tells its
// owner), and makes it the row the keys go on from.
void chooseListRow(wxListCtrl& list, long row);

// Rings row `row` of `list` without choosing it: the keys go on from there.
void ringListRow(wxListCtrl& list, long row);
