// The dialog template and its controls.
#pragma once

// The ids of the dialog template and its controls, which must match the ids in the template
// itself.
#define IDD_UNTUNE 200
#define IDC_CURRENT_ITEM 105
#define IDC_TARGET 106
#define IDC_GROUP 107
#define IDC_EXPLAIN1 151
#define IDC_EXPLAIN2 152
#define IDC_EXPLAIN3 153
#define IDC_EXPLAIN4 154
#define IDC_NOTICE 155
#define IDC_TARGET_LABEL 156
#define IDC_STARS 157
#define IDC_CURRENT_STEP 201
#define IDC_GROUP_LABEL 301
