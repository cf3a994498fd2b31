// Custom field and outline code definitions of a project, and the values
// that tasks, resources and assignments carry for them.
#pragma once

#include <string>
#include <vector>

namespace mpp {

struct value_list_entry {
    int id = 0;
    std::string value;
    std::string description;
};

// The definition of one custom field.
struct extended_attribute {
    std::string field_id;
    std::string field_name;
    std::string alias;
    std::string phonetic_alias;
    int rollup_type = 0;
    std::string formula;
    bool uses_formula = false;
    bool uses_rollup = false;
    bool restrict_values = false;
    bool append_new_values = false;
    int default_value = 0;
    std::vector<value_list_entry> value_list;
};

struct outline_code_value {
    int value_id = 0;
    int parent_value_id = 0;
    std::string value;
    std::string description;
};

struct outline_code_mask {
    int level = 0;
    int type = 0;
    int length = 0;
    std::string separator;
};

// The definition of one outline code.
struct outline_code {
    std::string field_id;
    std::string field_name;
    std::string alias;
    std::string phonetic_alias;
    int enterprise_outline_code_alias = 0;
    bool enterprise = false;
    bool resource_substitution_enabled = false;
    bool leaf_only = false;
    bool all_levels_required = false;
    bool only_table_values_allowed = false;
    std::vector<outline_code_value> values;
    std::vector<outline_code_mask> masks;
};

// A custom field value of a task, resource or assignment.
struct extended_attribute_value {
    int uid = 0;
    int field_id = 0;
    std::string value;
    std::string value_id;
    int duration_format = 2;
};

// An outline code value of a task or resource.
struct outline_code_ref {
    int uid = -1;
    std::string field_id;
    int value_id = 0;
};

}  // namespace mpp
