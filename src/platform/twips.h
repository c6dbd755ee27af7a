// Geometry given in twips (1/1440 inch), converted at 15 twips a pixel (96 dots an inch).
#pragma once

#include <QRect>
#include <algorithm>
#include <cmath>

namespace tavelin {

constexpr double kTwipsPerPixel = 15.0;

inline int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double Twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect TwipsRect(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// The screens are laid out for the original Japanese font, and the replacement font runs wider:
// a width laid out for a text stays as it is unless the text needs more, and then it is just what
// the text needs (any unit, as long as both are given in it).
inline int WidthForText(int laidOut, int needed) { return std::max(laidOut, needed); }

}  // namespace tavelin
