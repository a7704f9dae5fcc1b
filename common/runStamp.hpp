// Text builders that let an output file record how and from what it was made.
#pragma once

#include <string>
#include <string_view>

namespace common {

// "<<  " + version text + " --- Run " + month + " " + dd + ", " + yyyy + ", at " + hh:mm + " >>",
// with the local date and time now; months from "JanFebMarAprMayJunJlyAugSepOctNovDec".
std::string runStamp(std::string_view versionText);

// Size in KB (rounded up) right-aligned as " nKB" in 12 columns, a blank, mm-dd-yy, a blank and
// hh:mm (hour 0 shown as 12) of the file's last write in local time. An empty path, or a path
// that names no file, gives 21 dashes.
std::string fileDescription(std::string_view path);

} // namespace common
