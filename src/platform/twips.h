// Geometry given in twips (1/1440 inch), converted at 15 twips a pixel (96 dots an inch).
#pragma once

#include <QRect>
#include <cmath>

namespace tavelin {

constexpr double kTwipsPerPixel = 15.0;

inline int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double Twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect TwipsRect(double left, double top, double width, double height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace tavelin
