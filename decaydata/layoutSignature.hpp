// The fixed layouts of the three data files, recognised in an opened file. The INI files give
// each file's line length, but the layouts are fixed (recordLayouts.hpp): a key that names
// another file of the set, with that file's own line length, opens cleanly and would have its
// records read in the wrong columns (the radiation file read as a beta spectrum gives a mean
// beta energy made of type codes). The line length and record 1 tell the files apart: the index
// header holds two record numbers (and the set's identity), a radiation record a type digit and two numbers,
// a beta record one number.
#pragma once

#include <string_view>

#include "common/configuration.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

// Empty when the file opened for the INI key fits that key's layout (an empty file fits every
// layout; a key that is none of the three is not checked); otherwise the error screen, naming
// the file, the layout wanted and what the file holds instead.
common::StartupMessage layoutScreen(std::string_view key, const platform::RecordFile &file);

} // namespace decaydata
