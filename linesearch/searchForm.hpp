// The interactive form: the query's fields above a scrolling list of what they find, answered
// while the fields are edited; Enter on a result shows the strongest lines of its nuclide.
//
// Terminal and scripted back-ends (keys from readKey):
//   form:    typed characters edit the field in focus, Backspace takes the last one back;
//            Tab, Down / Up move to the next / previous field; Enter goes to the result list;
//            Enter with no energy, Esc, Ctrl-C or the end of input ends the program
//   list:    Up/Down, PgUp/PgDn, Home/End move the highlight; Enter shows the strongest lines of
//            the highlighted result's nuclide; Esc or Tab goes back to the form
//   lines:   the same keys scroll; Esc or Enter goes back to the list
// Plain back-end: each field is asked in turn on its own line (an empty answer keeps the value
// shown; an empty energy ends the program), then the result list stands on the screen and a
// result number is asked for, whose strongest lines are shown; an
// empty answer starts the next query.
#pragma once

#include <array>
#include <string>

#include "linesearch/loadLineData.hpp"
#include "linesearch/query.hpp"

namespace linesearch {

enum FormField : int {
    FieldEnergies,
    FieldWindow,
    FieldTypes,
    FieldMinimum,
    FieldHalfLife,
    FieldProgeny,
    FieldCount
};

using FormText = std::array<std::string, FieldCount>;

// The fields as the query fills them (energies only when withEnergies).
FormText formFromQuery(const Query &query, bool withEnergies);
// One field's text read into the query; the message names the field.
ParseStatus parseField(int field, std::string_view text, Query &query);
// The query of the fields; sort, format and limit come from base. The first malformed field's
// message otherwise.
ParseStatus queryFromForm(const FormText &form, const Query &base, Query &query);

// Runs the form on the loaded data set until the user ends it; returns the exit status (0, or 1
// after a data file changed while in use).
int searchForm(const LineData &data, const Query &initial, bool withEnergies);

} // namespace linesearch
