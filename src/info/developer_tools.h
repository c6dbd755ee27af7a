// The developer tools of the information page: resetting every saved datum to the first-run
// state, and rebuilding the record files from the sample workbook.
#pragma once

#include <string>

namespace tavelin {

// The entry and applicant files' bytes rebuilt from the sheets "応募実績DB" and "応募者DB" of
// the workbook at `path`: sheet row r (from 1) is record r, sheet column k field k.
struct SampleFiles {
    std::string entries;
    std::string applicants;
};
SampleFiles BuildSampleFiles(const std::string& path);

}  // namespace tavelin
