// Writes the data set of the orvane32 screen tests into a directory, for the terminal tests:
// writeSummaryFixture <directory>
#include <iostream>

#include "tests/support/summaryFixture.hpp"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: writeSummaryFixture <directory>\n";
        return 2;
    }
    std::string message;
    if (!testsupport::writeSummaryFixture(argv[1], message)) {
        std::cerr << "writeSummaryFixture: " << message << "\n";
        return 1;
    }
    return 0;
}
