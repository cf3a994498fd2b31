// A clipboard bundle of an earlier build carries no names of cost accounts:
// each pasted activity keeps the account the target holds under its id, and
// only an id the target lacks is charged to the root.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bundlesource.h"
#include "command/bundlexml.h"
#include "command/pasteactivitycommand.h"
#include "commandfixture.h"

namespace pastebundleaccountstest {

namespace {

using qvtest::BundleSource;
using qvtest::CommandTest;

// The bundle as a build before accounts were named wrote it: the same
// text without its "costaccounts" element, read back.
ActivityBundle withoutAccountNames(const ActivityBundle& bundle)
{
    const std::string full = writeBundle(bundle);
    const std::regex section("<costaccounts(?: ?/>|>[\\s\\S]*?</costaccounts>)");
    const std::string earlier = std::regex_replace(full, section, "");
    EXPECT_NE(earlier, full) << "no accounts section to take out";
    ActivityBundle read;
    wxString error;
    EXPECT_TRUE(readBundle(earlier, read, error)) << error;
    EXPECT_FALSE(read.costAccountsNamed);
    return read;
}

PasteOptions pasteWith(PasteOptions::Behaviour behaviour)
{
    PasteOptions options;
    options.behaviour = behaviour;
    return options;
}

using PasteEarlierBundle = CommandTest;

TEST_F(PasteEarlierBundle, EveryActivityKeepsAnAccountTheTargetHoldsUnderItsId)
{
    // The target's accounts: 0 the root, 1 "Misc - Project", 2 "Site",
    // 3 "Plant".
    manager().addCostAccount(0, "Site", 0);
    manager().addCostAccount(0, "Plant", 0);
    ASSERT_TRUE(manager().hasCostAccount(3));
    ASSERT_FALSE(manager().hasCostAccount(99));

    // Copied in the target itself and pasted back into it.
    struct Case {
        const char* id;
        int32_t account;
        int32_t expected;
    };
    const Case own[] = {{"A10", 2, 2}, {"A20", 3, 3}, {"A30", 0, 0}, {"A40", 1, 1}};
    std::vector<const Activity*> copied;
    for (const Case& c : own) {
        add(c.id)->setCostAccount(c.account);
        copied.push_back(manager().findActivity(c.id));
    }
    auto* command =
        new PasteActivityCommand(withoutAccountNames(bundleActivities(manager(), copied, {})),
                                 pasteWith(PasteOptions::AutoNumber), &view);
    expectCycle(command);
    const std::vector<wxString> pasted = command->pastedIds();
    ASSERT_EQ(pasted.size(), std::size(own));
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        SCOPED_TRACE(pasted[i]);
        EXPECT_NE(pasted[i], own[i].id);
        EXPECT_EQ(manager().findActivity(pasted[i])->getCostAccount(), own[i].expected);
    }

    // From another project: an id the target holds is all the bundle
    // says, so it is kept; one the target lacks goes to the root.
    BundleSource other;
    other.add("B10")->setCostAccount(3);
    other.add("B20")->setCostAccount(99);
    auto* foreign = new PasteActivityCommand(withoutAccountNames(other.copy({"B10", "B20"})),
                                             pasteWith(PasteOptions::Merge), &view);
    expectCycle(foreign);
    EXPECT_EQ(manager().findActivity("B10")->getCostAccount(), 3);
    EXPECT_EQ(manager().findActivity("B20")->getCostAccount(), 0);
}

}  // namespace

}  // namespace pastebundleaccountstest
