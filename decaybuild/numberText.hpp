// Decimal texts for the fixed-width numeric fields of the data set. Every field is read back by
// the programs' number reader (blanks skipped, sign, digits, point, exponent with E), so a text
// may use any of three forms: fixed ("0.694980"), scientific ("1.667988E-4") or a whole-number
// mantissa with an exponent ("6000E-8", which keeps one more digit than "6.00E-5" in 7 columns).
#pragma once

#include <string>

namespace decaybuild {

// A text of value in at most width characters. The fixed form (while the value's decimal exponent
// is -4 or more) is used when it keeps at least 4 significant digits, or all the digits the value
// has, whichever is fewer; otherwise the scientific form under the same condition; otherwise the
// form that keeps the most digits. Digits are counted up to maxDigits and never beyond the
// shortest round-trip text of the double (99.85 stays "99.85"); trailing zeros are dropped, but a
// fixed text always shows a point and, where it fits, at least one decimal ("2.0", "1232237." in 8
// columns). Zero is "0.0". The result is
// never wider than width unless no form fits.
std::string fitNumber(double value, int width, int maxDigits = 10);

// fitNumber right-justified in a field of width characters (blanks in front).
std::string numberField(double value, int width, int maxDigits = 10);

// fitNumber in width - 1 characters, right-justified in width: at least one blank in front, so
// that neighbouring fields stay apart for a reader of the file.
std::string spacedNumberField(double value, int width, int maxDigits = 10);

// A whole number right-justified in width characters.
std::string wholeField(long long value, int width);

} // namespace decaybuild
