// Text between the programs (UTF-8) and the Win32 API (UTF-16). Internal to the platform layer's
// Windows files.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// UTF-16 of a UTF-8 text; text that is not valid UTF-8 is taken in the system's code page.
std::wstring wideText(std::string_view text);
// UTF-8 of a UTF-16 text.
std::string utf8Text(std::wstring_view text);
// The errno value nearest to a Win32 error code (GetLastError), so that callers word every
// failure with strerror as on other systems.
int errnoOfWin32(unsigned long error) noexcept;

} // namespace platform::detail
