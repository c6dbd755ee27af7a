/*
 * Collects the program folder's files for tests that compare what the program wrote.
 */
#include "support/program_fixture.h"

#include <filesystem>

#include "platform/atomic_file.h"

namespace tavelin {

std::map<std::string, std::string> ProgramFixture::Files() const {
    std::map<std::string, std::string> files;
    // Keys are full paths, and files whose names start with a dot are left out.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files[entry.path().string()] = ReadWholeFile(entry.path().string());
    return files;
}

}  // namespace tavelin
