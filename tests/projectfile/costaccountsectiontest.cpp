/*
 * Writes the cost account tree of an ActivityManager as a flat list of accounts linked by parent
 * and child ids, and reads it back together with the next free id and the default account. Writing
 * is compared as complete text, while reading uses hand-made XML with untidy numbers. A missing
 * element must throw and leave the manager as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/valueerror.h"
#include "model/activitymanager.h"
#include "projectfile/costaccountsection.h"
#include "sectiontestsupport.h"

namespace costaccountsectiontest {

using sectiontest::printed;
using sectiontest::Xml;

TEST(CostAccountSection, WritesTheTreeWithItsCounters)
{
    ActivityManager m(schedule::Day);
    m.addCostAccount(100.0, "Site & <Works>", 0);
    // A new manager already holds accounts 0 and 1, so the added one is 2. Billing it also raises
    // its parent, account 0. The 17 digits let 0.1 read back as the same double.
    m.addToAccountBilled(2, 0.1);
    TiXmlElement storepoint("storepoint");
    EXPECT_TRUE(writeCostAccounts(storepoint, m));
    EXPECT_EQ(printed(storepoint),
              "<storepoint><allcostaccounts startid=\"3\" defaultaccount=\"1\">"
              "<costaccount id=\"0\" parentid=\"-1\" initialbudget=\"0\" "
              "billed=\"0.10000000000000001\" description=\"Total Project\">"
              "<child id=\"1\" /><child id=\"2\" /></costaccount>"
              "<costaccount id=\"1\" parentid=\"0\" initialbudget=\"0\" billed=\"0\" "
              "description=\"Misc - Project\" />"
              "<costaccount id=\"2\" parentid=\"0\" initialbudget=\"100\" "
              "billed=\"0.10000000000000001\" description=\"Site &amp; &lt;Works&gt;\" />"
              "</allcostaccounts></storepoint>");
}

TEST(CostAccountSection, ReadsNumbersByTheirLeadingPart)
{
    ActivityManager m(schedule::Day);
    const Xml xml(
        "<storepoint><allcostaccounts startid=\"12abc\" defaultaccount=\" 7.9\">"
        "<costaccount id=\"7\" parentid=\"-1\" initialbudget=\"1e3 dollars\" billed=\"x\">"
        "<child id=\"8.5\"/><child/><other id=\"3\"/><child id=\"-2.7\"/></costaccount>"
        "<note/>"
        "<costaccount id=\"8\" parentid=\"7\" initialbudget=\"-.5\" billed=\"+2.25e-1\"/>"
        "</allcostaccounts></storepoint>");
    // Reading stops at the first character that doesn't fit: "12abc" gives 12, "1e3 dollars" gives
    // 1000 and "x" gives 0.
    ASSERT_TRUE(readCostAccounts(xml.root(), QuorviaVersion("0.54"), m));
    EXPECT_EQ(m.nextAccountId(), 12);
    EXPECT_EQ(m.defaultAccountId(), 7);
    std::vector<TreeAccount> accounts;
    m.listCostAccounts(accounts);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].id, 7);
    EXPECT_EQ(accounts[0].parentId, -1);
    EXPECT_EQ(accounts[0].budget, 1000.0);
    EXPECT_EQ(accounts[0].billed, 0.0);
    EXPECT_EQ(accounts[0].description, "");
    // Child ids are cut towards zero, a child without an id counts as 0, and ids without an
    // account are kept.
    EXPECT_EQ(accounts[0].children, (std::vector<int32_t>{8, 0, -2}));
    EXPECT_EQ(accounts[1].id, 8);
    EXPECT_EQ(accounts[1].budget, -0.5);
    EXPECT_EQ(accounts[1].billed, 0.225);
}

TEST(CostAccountSection, MissingElementThrowsAndChangesNothing)
{
    ActivityManager m(schedule::Day);
    m.addCostAccount(5.0, "Kept", 0);
    const Xml xml("<storepoint><costaccounts/></storepoint>");
    EXPECT_THROW(readCostAccounts(xml.root(), QuorviaVersion("0.54"), m), ValueConversionError);
    // "Kept" took id 2, so the counter must still be 3.
    EXPECT_EQ(m.nextAccountId(), 3);
    EXPECT_EQ(m.getCostAccount(2).description, "Kept");
}

}  // namespace costaccountsectiontest
