// Readable text of an RTF document model for test failure messages.
#pragma once

#include <QString>
#include <ostream>
#include <string>

#include "platform/rtf_codec.h"

namespace tavelin::rtf {

// Size goes through std::to_string, so 9.75 prints as 9.750000. The color is masked to its low 24
// bits, which drops the alpha that qRgb sets, and padded to six hex digits, e.g. qRgb(0,0,1)
// prints as #000001.
inline std::string Describe(const CharFormat& f) {
    std::string s = "[" + f.font.toStdString() + " " + std::to_string(f.size);
    if (f.bold) s += " b";
    if (f.italic) s += " i";
    if (f.underline) s += " u";
    if (f.color) s += " #" + QString::number(*f.color & 0xFFFFFFu, 16).rightJustified(6, QLatin1Char('0')).toStdString();
    return s + "]";
}

inline std::string Describe(const Document& d) {
    std::string s;
    for (const Paragraph& p : d.paragraphs) {
        // Each paragraph becomes one line: P, the alignment number, each run's quoted text with
        // its format, and then the mark.
        s += "P" + std::to_string(p.alignment) + ":";
        for (const Run& r : p.runs) s += " \"" + r.text.toStdString() + "\"" + Describe(r.format);
        s += " mark" + Describe(p.mark) + "\n";
    }
    return s;
}

// gtest prints these values with these functions.
inline void PrintTo(const Document& d, std::ostream* os) { *os << "\n" << Describe(d); }
inline void PrintTo(const CharFormat& f, std::ostream* os) { *os << Describe(f); }
inline void PrintTo(const Run& r, std::ostream* os) { *os << "\"" << r.text.toStdString() << "\"" << Describe(r.format); }

}  // namespace tavelin::rtf

#ifndef TAVELIN_QSTRING_PRINTTO
#define TAVELIN_QSTRING_PRINTTO
// This goes in Qt's namespace, where QString lives, so gtest finds it by argument-dependent
// lookup. The guard keeps a second header with the same printer from redefining it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }
QT_END_NAMESPACE
#endif
