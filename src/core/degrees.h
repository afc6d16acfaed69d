// The trigonometric functions of an angle in degrees and their inverses in
// degrees: SIND, COSD, TAND, ASIND, ACOSD, ATAND and ATAN2D.
#pragma once

namespace tavo {

// The sine, cosine and tangent of x degrees. The angle is reduced exactly
// (modulo 360, then about the nearest multiple of 90 to [-45, 45]) and the
// remainder turned into radians with pi/180 to full precision, so that the
// multiples of 30, 45 and 90 degrees give their exact values (SIND(180) is
// 0, SIND(30) 0.5, TAND(45) 1) and the error does not grow with x: the sine
// and cosine within an ulp, the tangent within two (tests/core/
// degrees_test.cpp, AnglesAtRandomWithinAnUlpOrTwo). Beyond 2^53 radians
// (5.2E17 degrees) the argument has lost every significant digit, as in SIN:
// the loss-of-significance report and 0. TAND at 90 and -90 (modulo 360) is a
// division by zero, reported as COTAN(0) is, with +MAXPOS and -MAXPOS.
double sindTAVO(double x);
double cosdTAVO(double x);
double tandTAVO(double x);

// The inverse sine, cosine and tangent in degrees and the angle of the point
// (x, y) in degrees, from -180 to 180: the radian values turned into degrees
// with 180/pi to full precision, within an ulp (InversesWithinAnUlp); the
// angles that are multiples of 30 and 45 exact (ASIND(0.5) is 30, ATAN2D(1,
// 1) 45). Domain errors as ASIN, ACOS and ATAN2 report them, with 0.
double asindTAVO(double x);
double acosdTAVO(double x);
double atandTAVO(double x);
double atan2dTAVO(double y, double x);

}  // namespace tavo
