// A fresh, empty program folder for one test; the real one comes back afterwards, and what the
// run kept of its files is forgotten.
#pragma once

#include <QTemporaryDir>
#include <string>

#include "data/entry_copy.h"
#include "platform/file_set.h"
#include "platform/file_table.h"
#include "platform/paths.h"

namespace tavelin {

class TempProgramFolder {
public:
    TempProgramFolder() { SetProgramFolderForTests(dir_.path().toStdString()); }
    ~TempProgramFolder() {
        OpenFiles().CloseAll();
        ForgetEntries();
        ForgetSetOrdersForTests();
        SetProgramFolderForTests("");
    }
    std::string path() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
};

}  // namespace tavelin
