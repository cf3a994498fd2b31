// One cost account of a schedule: budgets and billed amounts roll up from
// an account's activities and sub-accounts to the root "Total Project".
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

struct TreeAccount {
    // Id -1 and parent -1: what a look-up that finds nothing answers.
    TreeAccount() = default;
    TreeAccount(double budget_, const wxString& description_, int32_t id_, int32_t parentId_)
        : id(id_), description(description_), budget(budget_), parentId(parentId_)
    {
    }

    // Unique within a schedule; 0 is the root.
    int32_t id = -1;
    wxString description;
    double budget = 0.0;
    double billed = 0.0;
    // -1 for none.
    int32_t parentId = -1;
    // Sub-accounts in the order they were added; the tree is held both here
    // and in each child's parentId.
    std::vector<int32_t> children;
};
