// The cost account tree of a schedule. Account lists come from files that
// may be damaged, so every walk over the tree keeps a visited set and its
// own stack: a loop or a twice-listed account is reported, never followed
// round.
#include <unordered_map>
#include <unordered_set>

#include <glog/logging.h>

#include "model/activitymanager.h"

namespace {

const char* const kRootDescription = "Total Project";
const char* const kMiscDescription = "Misc - Project";
const int32_t kRootId = 0;
const int32_t kMiscId = 1;
// Stands both for "no parent" in a top-level account and for "no account given" in addToAccount.
const int32_t kNone = -1;

void reportRevisit(int32_t id)
{
    LOG(ERROR) << "Cost account " << id
               << " is reached twice in the account tree (a loop or a duplicate); "
                  "counted once";
}

}  // namespace

void ActivityManager::resetCostAccounts()
{
    // The root starts alone and takes what is charged to no account. Id 1 stays reserved for the
    // "Misc - Project" account that addCostAccount may create, so new ids begin at 2.
    costAccounts_.assign(1, TreeAccount(0.0, kRootDescription, kRootId, kNone));
    nextAccountId_ = 2;
    defaultAccountId_ = kRootId;
}

void ActivityManager::copyCostAccounts(const ActivityManager& other)
{
    // The three fields belong together: the next id must stay clear of the ids in the list, and
    // the default id must name an account in it.
    costAccounts_ = other.costAccounts_;
    nextAccountId_ = other.nextAccountId_;
    defaultAccountId_ = other.defaultAccountId_;
}

// Linear search in which the first of several accounts with the same id wins. The pointer goes
// stale once costAccounts_ grows or shrinks.
TreeAccount* ActivityManager::firstCostAccount(int32_t id)
{
    for (TreeAccount& a : costAccounts_)
        if (a.id == id)
            return &a;
    return nullptr;
}

const TreeAccount* ActivityManager::firstCostAccount(int32_t id) const
{
    // The non-const overload only searches, and its result becomes a pointer to const again here.
    return const_cast<ActivityManager*>(this)->firstCostAccount(id);
}

bool ActivityManager::hasCostAccount(int32_t id) const
{
    return firstCostAccount(id) != nullptr;
}

TreeAccount ActivityManager::getCostAccount(int32_t id) const
{
    const TreeAccount* found = firstCostAccount(id);
    // An unknown id gives a default-constructed account; hasCostAccount tells the two cases apart.
    return found ? *found : TreeAccount();
}

bool ActivityManager::listCostAccounts(std::vector<TreeAccount>& out) const
{
    out = costAccounts_;
    return true;
}

bool ActivityManager::setCostAccounts(const std::vector<TreeAccount>& accounts, int32_t nextId)
{
    costAccounts_ = accounts;
    // nextId is taken as given. It has to lie above every id in the list, or a later addition
    // would repeat one.
    nextAccountId_ = nextId;
    return true;
}

bool ActivityManager::addCostAccount(double budget, const wxString& description, int32_t parentId)
{
    // The id is fixed here, but nextAccountId_ moves on only after the account is stored.
    TreeAccount added(budget, description, nextAccountId_, parentId);
    bool parentFound = false;
    if (parentId != kNone) {
        // Indexes, not references: "Misc - Project" may be appended here.
        for (std::size_t i = 0; i < costAccounts_.size(); ++i) {
            if (costAccounts_[i].id != parentId)
                continue;
            parentFound = true;
            // The root's first sub-account brings "Misc - Project" with it. That account takes
            // over a copy of the root's budget and billed so far and becomes the default, so later
            // amounts without an account land there and still reach the root through its parent.
            if (parentId == kRootId && costAccounts_[i].children.empty()) {
                TreeAccount misc(costAccounts_[i].budget, kMiscDescription, kMiscId, kRootId);
                misc.billed = costAccounts_[i].billed;
                costAccounts_[i].children.push_back(kMiscId);
                defaultAccountId_ = kMiscId;
                costAccounts_.push_back(misc);
            }
            costAccounts_[i].children.push_back(added.id);
        }
    }
    // An account whose parent is not in the list becomes top-level, so that rollUpTotals still
    // starts a walk from it.
    if (!parentFound)
        added.parentId = kNone;
    costAccounts_.push_back(added);
    ++nextAccountId_;
    return true;
}

bool ActivityManager::addOrUpdateCostAccount(TreeAccount& account)
{
    // A known id updates the amounts and the description only; the held account keeps its parent
    // and children. An account without an id, or with an id not in the list, is appended under a
    // fresh one, which the caller sees in its own argument.
    if (account.id != kNone)
        if (TreeAccount* held = firstCostAccount(account.id)) {
            held->billed = account.billed;
            held->description = account.description;
            held->budget = account.budget;
            return true;
        }
    account.id = nextAccountId_;
    costAccounts_.push_back(account);
    ++nextAccountId_;
    return true;
}

bool ActivityManager::removeCostAccount(const wxString& description)
{
    for (auto it = costAccounts_.begin(); it != costAccounts_.end(); ++it)
        if (it->description == description) {
            // erase() invalidates the iterator, so the method returns at once; a second account
            // with the same description stays.
            costAccounts_.erase(it);
            return true;
        }
    return false;
}

bool ActivityManager::removeCostAccount(int32_t id)
{
    for (auto it = costAccounts_.begin(); it != costAccounts_.end(); ++it)
        if (it->id == id) {
            costAccounts_.erase(it);
            return true;
        }
    return false;
}

// Adds the value to one field, chosen by the member pointer, of the account and of each account
// above it up to the root. With account 2 under the root, 50 added to account 2 also raises the
// root by 50.
bool ActivityManager::addToAccount(double TreeAccount::*amount, int32_t id, double value)
{
    std::unordered_set<int32_t> visited;
    for (;;) {
        // Applies on later rounds too: a top-level account other than the root has no parent, so
        // the walk goes on from the default account.
        if (id == kNone)
            id = defaultAccountId_;
        TreeAccount* account = firstCostAccount(id);
        if (!account)
            return false;
        // Checked before the addition, so no account on a loop is charged twice. The amounts added
        // before the loop was noticed stay.
        if (!visited.insert(id).second) {
            LOG(ERROR) << "Cost account " << id
                       << " lies on a loop of parent accounts that never reaches the root";
            return false;
        }
        account->*amount += value;
        if (id == kRootId)
            return true;
        id = account->parentId;
    }
}

bool ActivityManager::addToAccountBudget(int32_t id, double amount)
{
    return addToAccount(&TreeAccount::budget, id, amount);
}

bool ActivityManager::addToAccountBilled(int32_t id, double amount)
{
    return addToAccount(&TreeAccount::billed, id, amount);
}

double ActivityManager::costToComplete(int32_t id) const
{
    // The sub-accounts of an account are those naming it as parent, in list
    // order; its own part is each unfinished activity's remaining cost, in
    // listing order. Sums are taken in the order of the plain recursion.
    std::unordered_map<int32_t, std::vector<int32_t>> subAccounts;
    for (const TreeAccount& a : costAccounts_)
        subAccounts[a.parentId].push_back(a.id);
    // Keeps the single amounts rather than a sum, since floating-point results depend on the order
    // of addition. An activity of cost 200 at 25 percent adds 150, and one at 100 percent adds
    // nothing.
    std::unordered_map<int32_t, std::vector<double>> remaining;
    for (const Activity* a : activities_) {
        const double percent = a->percentComplete();
        if (percent < 100.0)
            remaining[a->getCostAccount()].push_back(a->totalCost() -
                                                     (percent / 100.0) * a->totalCost());
    }

    // One account being summed: next is the position of the sub-account to visit next, sum what
    // the finished sub-accounts came to.
    struct Frame {
        int32_t id;
        std::size_t next;
        double sum;
    };
    // The starting account counts as visited, so a loop leading back to it is caught as well.
    std::unordered_set<int32_t> visited{id};
    std::vector<Frame> stack{{id, 0, 0.0}};
    for (;;) {
        const int32_t current = stack.back().id;
        const auto subs = subAccounts.find(current);
        if (subs != subAccounts.end() && stack.back().next < subs->second.size()) {
            // next advances before the push, which may move the frames in memory; on return to
            // this frame the following sub-account is due.
            const int32_t sub = subs->second[stack.back().next++];
            if (!visited.insert(sub).second)
                reportRevisit(sub);
            else
                stack.push_back({sub, 0, 0.0});
            continue;
        }
        // Reached once all sub-accounts are in; the account's own activities are added after them.
        double sum = stack.back().sum;
        const auto own = remaining.find(current);
        if (own != remaining.end())
            for (double r : own->second)
                sum += r;
        stack.pop_back();
        if (stack.empty())
            return sum;
        stack.back().sum += sum;
    }
}

namespace {

// Budget and billed of every account of `accounts` from the activities
// charged to it, rolled up through `children` from each top-level account.
template <class Activities>
void rollUpTotals(std::vector<TreeAccount>& accounts, const Activities& activities)
{
    std::unordered_map<int32_t, std::size_t> byId;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        TreeAccount& a = accounts[i];
        // emplace keeps the first entry for a repeated id, the same account firstCostAccount would
        // find.
        byId.emplace(a.id, i);
        a.budget = 0.0;
        a.billed = 0.0;
    }
    for (const Activity* a : activities) {
        const auto found = byId.find(a->getCostAccount());
        // An activity whose account is not in the list counts in no total.
        if (found == byId.end())
            continue;
        accounts[found->second].budget += a->totalCost();
        accounts[found->second].billed += a->billed();
    }

    // Every top-level account rolls up its own tree, not only the last one:
    // a stray top-level account after the root would otherwise leave the
    // project totals without the sub-accounts. Post-order through
    // `children`: an account adds its totals to its parent once all of its
    // own children are in.
    struct Frame {
        std::size_t account;
        std::size_t next;
    };
    std::unordered_set<std::size_t> visited;
    std::vector<Frame> stack;
    for (std::size_t top = 0; top < accounts.size(); ++top) {
        // Accounts are marked by position, not id. One already reached as a child is not started
        // again as a top-level account.
        if (accounts[top].parentId != kNone || !visited.insert(top).second)
            continue;
        stack.push_back({top, 0});
        while (!stack.empty()) {
            // This reference holds only until the next push or pop, so each push below is followed
            // by continue.
            Frame& frame = stack.back();
            const std::vector<int32_t>& children = accounts[frame.account].children;
            if (frame.next < children.size()) {
                const int32_t childId = children[frame.next++];
                const auto child = byId.find(childId);
                // removeCostAccount erases the account but not its id in a parent's children, so
                // an id may lead nowhere.
                if (child == byId.end())
                    continue;
                if (!visited.insert(child->second).second) {
                    reportRevisit(childId);
                    continue;
                }
                stack.push_back({child->second, 0});
                continue;
            }
            // Refers into accounts, not into the stack, so it outlives the pop. If account 3 holds
            // 50 and its parent 2 holds 100, account 2 grows to 150 before it is added to the
            // root.
            const TreeAccount& done = accounts[frame.account];
            stack.pop_back();
            if (stack.empty())
                break;
            TreeAccount& parent = accounts[stack.back().account];
            parent.budget += done.budget;
            parent.billed += done.billed;
        }
    }
}

}  // namespace

void ActivityManager::recomputeCostAccountTotals()
{
    rollUpTotals(costAccounts_, activities_);
}

void ActivityManager::listCostAccountsWithTotals(std::vector<TreeAccount>& out) const
{
    out = costAccounts_;
    // Works on the copy, so the stored totals stay as they are; recomputeCostAccountTotals
    // overwrites them.
    rollUpTotals(out, activities_);
}

std::size_t ActivityManager::finishedActivityCount() const
{
    std::size_t n = 0;
    // An activity that is finished but not started counts neither here nor in
    // inProgressActivityCount.
    for (const Activity* a : activities_)
        if (a->isStarted() && a->isFinished())
            ++n;
    return n;
}

std::size_t ActivityManager::inProgressActivityCount() const
{
    std::size_t n = 0;
    for (const Activity* a : activities_)
        if (a->isStarted() && !a->isFinished())
            ++n;
    return n;
}

double ActivityManager::projectBudgetTotal() const
{
    // Reads the stored total, which is as recent as the last recomputation or addition. Without a
    // root the result is 0.0, the same as for an empty budget.
    if (const TreeAccount* root = firstCostAccount(kRootId))
        return root->budget;
    LOG(ERROR) << "Couldn't find the default Cost Account.";
    return 0.0;
}

double ActivityManager::projectBilledTotal() const
{
    if (const TreeAccount* root = firstCostAccount(kRootId))
        return root->billed;
    LOG(ERROR) << "Couldn't find the default Cost Account.";
    return 0.0;
}
