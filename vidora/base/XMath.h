#ifndef VIDORA_BASE_XMATH_H
#define VIDORA_BASE_XMATH_H

// Maths routines of the base layer, with the library's own square root and one process-wide
// random generator (MT19937 seeded once from the random device).
class XMath {
 public:
  // Newton's iteration to 1e-6; 0 < x <= 1e-6 gives x itself; x <= 0 gives 0.
  static double Sqrt(double x);
  static double Abs(double x);
  // x to the integer power n by repeated squaring.
  static double Pow(double x, int n);
  // A value in [low, high) from two 32-bit draws.
  static double GetRandom(double low, double high);
  // The double form plus one half, truncated: both bounds are possible, each half as often.
  static int GetRandom(int low, int high);
};

#endif  // VIDORA_BASE_XMATH_H
