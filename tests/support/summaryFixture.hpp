// The small data set behind the whole-screen tests of orvane32, as literal fixed-width text
// (index lines of 150 characters, radiation lines of 25, beta lines of 9, all ending in CR LF),
// with the INI file that names it. The values are invented to keep the hand checks of the
// golden screens short (photon energies on the knots of the 25-point constant table, two-point
// beta spectra); they are not evaluated decay data.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Writes orvane.ini into dir and the data set into dir/set (fixture.ndx, fixture.rad,
// fixture.bet; the data set name is FIXTURE). Returns false, with a message, when a fixture line
// does not have its record length or a file cannot be written.
bool writeSummaryFixture(const std::filesystem::path &dir, std::string &message);

} // namespace testsupport
