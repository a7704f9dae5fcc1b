// The clock and file-information hooks that tests set (setClockForTests, setFileInfoForTests in
// files.hpp), shared by the POSIX and the Windows files. Empty hooks: the system is asked.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/files.hpp"

namespace platform::detail {

std::function<LocalTime()> &clockHook();
std::function<std::optional<FileInfo>(std::string_view)> &fileInfoHook();

} // namespace platform::detail
