// What the program does when an event handler lets an exception out: the
// fault is logged and told, and the program goes on, so that the user can
// still save the work the project holds. (Left to the toolkit, it would end
// the program there and then.)
#pragma once

// Called from inside a catch block (the toolkit's handler of exceptions out
// of the event loop); answers whether the loop goes on, which it always
// does.
bool reportEventHandlerFailure();
