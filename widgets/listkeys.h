// Lists that the keyboard walks always have a row to start from, and a row
// the program chooses is where the keys go on from.
//
// wx draws its list control itself on this toolkit, and its keys move from
// a current row that is not always the chosen one: after the rows are made
// anew while the list holds the keys there is none (End then does nothing
// and Down leaves the list), and the row the list rings as it takes the keys
// is not chosen, so the first Down chose the row after it.
#pragma once

class wxListBox;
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

// The same for the toolkit's own list boxes (and check lists). The desktop
// chooses the first row of a list box that takes the focus with nothing
// chosen, and a Down there then chose the second; rows made anew leave it
// no row to go on from; a row the program chose is not where the keys went
// on. From now on the list rings its first row as it takes the keys with
// nothing chosen (and when its rows are made anew while it holds them),
// the first Up or Down chooses the ringed row, and the keys go on from the
// chosen row.
void keepCurrentRow(wxListBox& list);

// The row of `list` the keys go on from (the ringed one); -1 for none.
int currentListRow(const wxListBox& list);
