/*
 * Writes the manager's cost account tree as a flat list of XML elements and builds it again from
 * them. The links between accounts travel as id numbers, so neither direction has to walk the
 * tree. Reading collects the accounts in a local list through the number helpers, then hands that
 * list to the manager, followed by the default account.
 */
#include "projectfile/costaccountsection.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/numbertext.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "projectfile/sectionxml.h"

namespace {

// A missing attribute counts as 0, so an account without a budget or billed amount still loads.
double numberAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? parseRealLenient(text) : 0.0;
}

// Cut toward zero; values beyond the range of an id are held at its ends.
int32_t idAttribute(const TiXmlElement& element, const char* name)
{
    // The range checks have to precede the cast, since converting an out-of-range double to
    // int32_t is undefined. Here 7.9 gives 7, -2.5 gives -2 and 3000000000 gives 2147483647.
    const double value = std::trunc(numberAttribute(element, name));
    // Negated so that NaN, for which the comparison is false, enters this branch too.
    if (!(value > INT32_MIN))
        return value < 0 ? INT32_MIN : 0;  // NaN gives 0
    if (value >= INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace


bool writeCostAccounts(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    std::vector<TreeAccount> accounts;
    manager.listCostAccounts(accounts);
    TiXmlElement& all = appendElement(storepointElement, "allcostaccounts");
    setAttribute(all, "startid", wholeText(manager.nextAccountId()));
    setAttribute(all, "defaultaccount", wholeText(manager.defaultAccountId()));
    for (const TreeAccount& account : accounts) {
        TiXmlElement& e = appendElement(all, "costaccount");
        setAttribute(e, "id", wholeText(account.id));
        setAttribute(e, "parentid", wholeText(account.parentId));
        setAttribute(e, "initialbudget", realText(account.budget));
        setAttribute(e, "billed", realText(account.billed));
        setAttribute(e, "description", fileText(account.description));
        // Each link is stored twice, here and as the child's "parentid"; the reader fills each
        // from its own place.
        for (int32_t child : account.children)
            setAttribute(appendElement(e, "child"), "id", wholeText(child));
    }
    return true;
}

bool readCostAccounts(const TiXmlElement& storepointElement, const QuorviaVersion&,
                      ActivityManager& manager)
{
    const TiXmlElement& all = requiredChild(storepointElement, "allcostaccounts");
    std::vector<TreeAccount> accounts;
    for (const TiXmlElement* e = all.FirstChildElement("costaccount"); e;
         e = e->NextSiblingElement("costaccount")) {
        TreeAccount account(numberAttribute(*e, "initialbudget"),
                            fileTextAttribute(*e, "description"), idAttribute(*e, "id"),
                            idAttribute(*e, "parentid"));
        account.billed = numberAttribute(*e, "billed");
        for (const TiXmlElement* c = e->FirstChildElement("child"); c;
             c = c->NextSiblingElement("child"))
            account.children.push_back(idAttribute(*c, "id"));
        accounts.push_back(std::move(account));
    }
    // The manager changes only from here on, once the loop has finished.
    manager.setCostAccounts(accounts, idAttribute(all, "startid"));
    manager.setDefaultAccountId(idAttribute(all, "defaultaccount"));
    return true;
}
