// The identity of a data set: the builder writes into the free columns of index record 1 the
// record counts of the radiation and beta files it wrote beside the index, and a stamp unique to
// the build, which it writes into its INI files too. A program that opens the set checks that its
// files are the ones built together, so that an index beside another build's radiation or beta
// file (a copy of one file only, an interrupted switch of sets) is refused instead of giving
// figures read through the wrong pointers. Values edited by hand in any of the files keep the
// identity: only the record counts and the stamp are compared, never the contents.
#pragma once

#include <string>
#include <string_view>

#include <span>

#include "common/configuration.hpp"
#include "common/openStartupFiles.hpp"
#include "platform/recordFile.hpp"

namespace decaydata {

enum class IdentityStatus {
    Absent,  // columns 9-150 of record 1 are blank: a set made by hand or by an older builder
    Present, // counts and stamp read
    Damaged  // something stands there, but not the identity fields (problem says what)
};

struct DataSetIdentity {
    IdentityStatus status = IdentityStatus::Absent;
    long long radiationRecords = 0; // records of the radiation file built with the index
    long long betaRecords = 0;      // records of the beta file built with the index
    std::string stamp;              // the build stamp, without blanks
    std::string problem;            // for Damaged: the field and what it holds
};

// The identity in an index record 1 (the record's text, without line end).
DataSetIdentity readDataSetIdentity(std::string_view header);

// Index record 1 with the identity written into its free columns; columns 1-8 and the record's
// length stay as they were. The stamp must be 1 to 32 characters without blanks.
std::string withDataSetIdentity(std::string_view header, long long radiationRecords,
                                long long betaRecords, std::string_view stamp);

// Empty when the opened files are one data set: the radiation and beta files (each when given)
// hold the record counts the index names, and the INI file at iniPath, when it carries a build
// stamp, carries the index's. Otherwise the start-up error screen naming the files that do not
// belong together, or naming record 1 of the index when its identity is damaged.
common::StartupMessage dataSetIdentityScreen(const platform::RecordFile &index,
                                             const platform::RecordFile *radiation,
                                             const platform::RecordFile *beta,
                                             std::string_view iniPath);

// dataSetIdentityScreen over the files a program opened at start-up, told apart by their keys
// (the chain program and the extractor open the index only: its stamp is checked).
common::StartupMessage startupSetScreen(std::span<const common::StartupFile> files,
                                        std::string_view iniPath);

} // namespace decaydata
