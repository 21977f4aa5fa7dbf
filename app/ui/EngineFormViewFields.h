#pragma once
// The engine form's layout as data: its groups in order and every value
// field with its record, edit mode, pop-up menu and refusal message.

#include <cstdint>
#include <vector>

namespace kst {

class CKestDoc;
class CSimSpec;

struct FormGroupDef {
    int nId;
    const char* pszCaption;
    bool bLight;  // the Notes group has no completeness light
};

struct FormFieldDef {
    int nId;
    int nGroup;
    const char* pszLabel;
    int nMode;                       // FieldMode when nothing changes it
    int nCatalogGroup;               // PartCatGroup of the pop-up, -1 for none
    std::vector<unsigned> commands;  // document commands added to the pop-up
    std::uint16_t nMessage;          // error message shown when a typed value is refused
    bool bUnits;                     // shown with the record's unit
    CSimSpec* (*record)(CKestDoc& doc);
};

const std::vector<FormGroupDef>& EngineFormGroups();
const std::vector<FormFieldDef>& EngineFormFields();

}  // namespace kst
