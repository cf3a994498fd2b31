// The activity table of a project as text: what the user reads in the
// cells of every activity of the shown schedule, made by the table's own
// cell code under the active layout's date format.
#pragma once

#include <string>
#include <vector>

class ProjectData;

namespace kept {

// A message box the program showed: caption and text, and the button that
// answered a question (empty for a message that asks nothing).
struct Shown {
    std::string caption;
    std::string message;
    std::string answer;
};

// `heading` names what was done to reach this table. Then the project's
// figures (title, storepoint, base unit, start, data date, update, finish,
// default calendar), the messages shown on the way, and one line per
// activity in identifier order: a fixed set of columns covering every
// date, duration, float, constraint and calendar, then the columns the
// active layout shows besides, then the description.
std::string tableText(const ProjectData& project, const std::string& heading,
                      const std::vector<Shown>& messages);

// The messages alone, one block per message.
std::string messagesText(const std::vector<Shown>& messages);

}  // namespace kept
