// Record numbers and limits of the BIFF5 and BIFF8 workbook streams, shared by the workbook
// writer and the record reader.
#pragma once

#include <cstddef>

namespace tavelin::biff {

enum RecordType : unsigned {
    kBof = 0x0809,
    kEof = 0x000A,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kLabelSst = 0x00FD,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kNumber = 0x0203,
    kFormula = 0x0006,
    kString = 0x0207,
    kBlank = 0x0201,
    kMulBlank = 0x00BE,
    kBoolErr = 0x0205,
};

// The longest record body (BIFF8); longer data goes on in CONTINUE records.
constexpr std::size_t kMaxRecordBody = 8224;

}  // namespace tavelin::biff
