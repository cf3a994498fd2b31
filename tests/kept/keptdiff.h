// A unified diff of two texts, for a failure a person reads: the kept text
// against the one the build wrote.
#pragma once

#include <cstddef>
#include <string>

namespace kept {

// The hunks that turn `before` into `after`, three lines of context each,
// headed "--- <beforeName>" and "+++ <afterName>"; at most `maxLines` lines
// of hunks, then a line saying how many more there were. Lines are compared
// without a final CR, and a text whose lines differ only in their ends says
// so. The empty text when both are the same.
std::string unifiedDiff(const std::string& beforeName, const std::string& before,
                        const std::string& afterName, const std::string& after,
                        std::size_t maxLines = 80);

}  // namespace kept
