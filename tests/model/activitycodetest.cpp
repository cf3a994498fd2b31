/*
 * Checks a code by itself, apart from any manager: which value texts its list takes, how renaming
 * rewrites that list, and how an ActivityCodeRef follows the code without owning it. Adding is
 * guarded while setting a whole list is not, and a reference keeps the last name it read once the
 * code is gone.
 */
#include <memory>

#include <gtest/gtest.h>

#include "model/activitycode.h"

namespace activitycodetest {

namespace {

// Reads the texts as UTF-8, so accented values compare correctly whatever the locale.
CodeValueList list(std::initializer_list<const char*> texts)
{
    CodeValueList out;
    for (const char* t : texts)
        out.push_back(wxString::FromUTF8(t));
    return out;
}

TEST(ActivityCode, AddValueRefusesEmptyReservedAndListedTexts)
{
    ActivityCode phase("Phase");
    ASSERT_TRUE(phase.addValue("Design"));
    for (const char* refused : {"", "<none>", "<unassigned>", "Design"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(phase.addValue(refused));
    }
    // Case and accents make other values.
    EXPECT_TRUE(phase.addValue("design"));
    EXPECT_TRUE(phase.addValue(wxString::FromUTF8("D\xc3\xa9sign")));
    EXPECT_TRUE(phase.addValue("<None>"));
    EXPECT_EQ(phase.getValues(), list({"Design", "design", "D\xc3\xa9sign", "<None>"}));

    EXPECT_FALSE(phase.removeValue("DESIGN"));
    EXPECT_TRUE(phase.removeValue("design"));
    EXPECT_EQ(phase.getValues(), list({"Design", "D\xc3\xa9sign", "<None>"}));

    // The list is taken as given, reserved texts and repeats included.
    EXPECT_TRUE(phase.setValues(list({"<none>", "X", "X"})));
    EXPECT_EQ(phase.getValues(), list({"<none>", "X", "X"}));
}

TEST(ActivityCode, RenameValuesKeepsPlacesAndDoesNotMerge)
{
    ActivityCode code("Area");
    code.setValues(list({"A", "B", "C"}));
    // Renaming B onto the listed C leaves C twice instead of merging the two. Q is not listed, so
    // it gets no entry in the answer.
    const CodeRenames reverse = code.renameValues({{"B", "C"}, {"Q", "R"}});
    EXPECT_EQ(code.getValues(), list({"A", "C", "C"}));
    EXPECT_EQ(reverse, (CodeRenames{{"C", "B"}}));

    // A rotation is one step, not a chain.
    code.setValues(list({"A", "B", "C"}));
    EXPECT_EQ(code.renameValues({{"A", "B"}, {"B", "C"}, {"C", "A"}}),
              (CodeRenames{{"A", "C"}, {"B", "A"}, {"C", "B"}}));
    EXPECT_EQ(code.getValues(), list({"B", "C", "A"}));
}

TEST(ActivityCodeRef, FollowsTheLiveCodeWithoutKeepingItAlive)
{
    auto code = std::make_shared<ActivityCode>("Phase");
    const ActivityCodeRef ref(code);
    EXPECT_EQ(ref.cachedName(), "Phase");
    EXPECT_EQ(ref.code(), code);

    code->setName("Stage");
    // The cached name does not look at the live code; name() does, and updates the cache as it
    // answers.
    EXPECT_EQ(ref.cachedName(), "Phase");
    EXPECT_EQ(ref.name(), "Stage");
    EXPECT_EQ(ref.cachedName(), "Stage");

    code->setName("Step");
    ref.refreshName();
    EXPECT_EQ(ref.cachedName(), "Step");

    const std::weak_ptr<ActivityCode> watch = code;
    // Drops the one shared owner; had the reference held the code too, watch would not expire.
    code.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(ref.expired());
    EXPECT_EQ(ref.code(), nullptr);
    // The last known name stays, so a layout can bind the reference again.
    ref.refreshName();
    EXPECT_EQ(ref.name(), "Step");

    EXPECT_EQ(ActivityCodeRef().name(), "");
    // A reference may start with a name and no code.
    EXPECT_EQ(ActivityCodeRef(std::weak_ptr<ActivityCode>(), "Crew").name(), "Crew");
}

}  // namespace

}  // namespace activitycodetest
