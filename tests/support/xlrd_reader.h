// Workbooks read back by xlrd (Debian's python3-xlrd), a reader independent of the program's.
#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/workbook_file.h"

namespace tavelin {

// How xlrd classes a cell.
enum XlrdType { kXlEmpty = 0, kXlText = 1, kXlNumber = 2 };

// Reads every cell of `sheet` with xlrd, a reader independent of ours (Debian's python3-xlrd),
// as the texts the grid would show; the sheet as large as xlrd finds it.
inline SheetCells ReadWithXlrd(const std::string& path, const std::string& sheet, std::vector<std::vector<int>>* types = nullptr) {
    static const char* script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = book.sheet_by_name(sys.argv[2])
print(json.dumps([[[c.ctype, repr(c.value) if c.ctype == 2 else c.value] for c in s.row(r)] for r in range(s.nrows)]))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), QString::fromStdString(path), QString::fromStdString(sheet)});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "xlrd failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    SheetCells cells;
    if (types) types->clear();
    for (const QJsonValue& row : rows) {
        cells.emplace_back();
        if (types) types->emplace_back();
        for (const QJsonValue& cell : row.toArray()) {
            const int type = cell.toArray()[0].toInt();
            const QString value = cell.toArray()[1].toString();
            if (types) types->back().push_back(type);
            if (type == kXlText) cells.back().push_back(value.toStdString());
            else if (type == kXlNumber) cells.back().push_back(ShortestNumberText(value.toDouble()));
            else cells.back().emplace_back();
        }
    }
    return cells;
}

}  // namespace tavelin
